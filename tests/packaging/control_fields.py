"""Paragraphs of a Debian control-format file (debian/control, debian/copyright)
as dictionaries of field name to value; continuation lines are joined with
newlines, without their leading space."""


def paragraphs(path):
    with open(path, encoding="utf-8") as f:
        blocks = f.read().split("\n\n")
    result = []
    for block in blocks:
        fields, name = {}, None
        for line in block.split("\n"):
            if not line or line.startswith("#"):
                continue
            if line[0] in " \t":
                fields[name] += "\n" + line.strip()
            else:
                name, _, value = line.partition(":")
                fields[name] = value.strip()
        if fields:
            result.append(fields)
    return result


def relations(value):
    """A relation field's entries: (package or alternatives, profile restriction)."""
    entries = []
    for entry in value.replace("\n", " ").split(","):
        entry = entry.strip()
        if not entry:
            continue
        profile = ""
        if "<" in entry:
            entry, _, profile = entry.partition("<")
            profile = "<" + profile
        names = " | ".join(alternative.split("(")[0].strip() for alternative in entry.split("|"))
        entries.append((names, profile.strip()))
    return entries
