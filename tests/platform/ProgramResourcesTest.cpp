// Program resources by type and name, with names matched regardless of case.
#include "platform/ProgramResources.h"

#include <gtest/gtest.h>

namespace {

// Asks LoadProgramResource for resources of the test program, with a table of hits and misses and
// one check of the exact bytes.
struct LookupCase {
    const char* name;
    const char* type;
    const char* resource;
    bool found;
};

TEST(ProgramResources, LooksUpByTypeAndNameIgnoringCase)
{
    // "../TESTDATA/Sample" would lead back to a resource that exists if names were followed as
    // paths; it has to count as missing.
    const LookupCase cases[] = {
        {"exact", "TESTDATA", "Sample", true},
        {"name in other case", "TESTDATA", "sAMPLE", true},
        {"type in other case", "testdata", "Sample", true},
        {"both in other case", "TestData", "SAMPLE", true},
        {"second resource", "TESTDATA", "ZVRK0017", true},
        {"missing name", "TESTDATA", "Nothing", false},
        {"missing type", "NOTYPE", "Sample", false},
        {"name with a folder", "TESTDATA", "../TESTDATA/Sample", false},
        {"empty name", "TESTDATA", "", false},
    };
    for (const LookupCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of the expected answer, so a call that never sets the flag fails
        // the row.
        bool found = !c.found;
        const QByteArray bytes = LoadProgramResource(c.type, c.resource, &found);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(bytes.isEmpty(), !c.found);
    }
}

TEST(ProgramResources, GivesTheResourceBytes)
{
    EXPECT_EQ(LoadProgramResource("TESTDATA", "sample"), QByteArray("sample resource\n"));
}

} // namespace
