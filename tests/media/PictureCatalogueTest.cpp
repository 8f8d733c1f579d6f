// Tests of the random picture choice: the order of draws, the equal chance
// of every candidate, and what a failed choice leaves behind.
#include "media/PictureCatalogue.h"
#include "JpegFixtures.h"
#include "MediaTestFiles.h"
#include "platform/PlatformError.h"

#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cmath>
#include <deque>

namespace {

// Hands out prepared numbers and records every draw, in order.
class ScriptedRandom final : public RandomSource {
public:
    // Values are taken from the front. A test queues just the draws it expects, so an extra one
    // finds its queue empty and throws std::logic_error.
    std::deque<double> reals;
    std::deque<int> indices;
    QStringList draws;

    int Below(int n) override
    {
        draws.append(QStringLiteral("Below(%1)").arg(n));
        if (indices.empty())
            throw std::logic_error("unexpected Below");
        const int k = indices.front();
        indices.pop_front();
        return k;
    }
    double Real() override
    {
        draws.append(QStringLiteral("Real"));
        if (reals.empty())
            throw std::logic_error("unexpected Real");
        const double r = reals.front();
        reals.pop_front();
        return r;
    }
};

// Records what is loaded and returns a 1 x 1 picture, or fails on request.
class FakeLoader final : public PictureLoader {
public:
    QStringList loaded;
    QSize lastMaxSize;
    bool fail = false;

    QImage LoadEmbedded(const QString& name) override { return Load(QStringLiteral("embedded:") + name); }
    QImage LoadFile(const QString& path, QSize maxSize) override
    {
        lastMaxSize = maxSize;
        return Load(QStringLiteral("file:") + path);
    }

private:
    QImage Load(const QString& what)
    {
        // Recorded before `fail` is checked, so that a refused load still shows in the list.
        loaded.append(what);
        if (fail)
            throw PlatformError(QStringLiteral("cannot decode ") + what);
        QImage image(1, 1, QImage::Format_RGB32);
        // The red value is the number of loads so far, so a second picture differs from the first
        // (red 2 against red 1) and a comparison notices that one has replaced the other.
        image.fill(qRgb(loaded.size() % 256, 0, 0));
        return image;
    }
};

QStringList ExternalNames(int count)
{
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(QStringLiteral("photo%1.jpg").arg(i));
    return names;
}

struct ScriptCase {
    const char* name;
    int externalCount;
    double r;
    int k;
    const char* expectedLoad;
    const char* expectedName;
};

// The share of external pictures is n / (n + 60), and one is taken when that share is strictly
// above r. With 60 files it is 0.5, so r = 0.5 stays embedded and 0.4999 goes external; with one
// file it is 1/61, about 0.016, so 0.02 stays embedded. Without files the share is 0, which is not
// above even r = 0.
TEST(ChoosePicture, RealIsDrawnBeforeTheIndexAndDecidesTheSource)
{
    const ScriptCase cases[] = {
        {"no external: always embedded", 0, 0.0, 17, "embedded:ZVRK0017", "ZVRK0017"},
        {"ratio 0.5 equal to r: embedded", 60, 0.5, 0, "embedded:ZVRK0000", "ZVRK0000"},
        {"ratio 0.5 above r: external", 60, 0.4999, 59, "file:/pics/photo59.jpg", "photo59.jpg"},
        {"ratio 1/61 above r = 0: external", 1, 0.0, 0, "file:/pics/photo0.jpg", "photo0.jpg"},
        {"ratio 1/61 below r: embedded", 1, 0.02, 59, "embedded:ZVRK0059", "ZVRK0059"},
    };
    for (const ScriptCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom random;
        random.reals = {c.r};
        random.indices = {c.k};
        FakeLoader loader;
        PictureCatalogue catalogue(random, loader);
        catalogue.PictureDir = QStringLiteral("/pics/");
        catalogue.ExternalPictures = ExternalNames(c.externalCount);
        catalogue.ChoosePicture();

        const bool embedded = QLatin1String(c.expectedLoad).startsWith(QLatin1String("embedded:"));
        const QStringList expectedDraws{
            QStringLiteral("Real"), QStringLiteral("Below(%1)").arg(embedded ? 60 : c.externalCount)};
        // Comparing the whole list checks the order, the bound given to Below and that nothing
        // further was drawn.
        EXPECT_EQ(random.draws, expectedDraws);
        EXPECT_EQ(loader.loaded, QStringList{QLatin1String(c.expectedLoad)});
        EXPECT_EQ(catalogue.PictureName(), QLatin1String(c.expectedName));
        EXPECT_EQ(catalogue.Picture().size(), QSize(1, 1));
    }
}

// No real number is queued: were the source still drawn by lot, Real would throw. Index 2 of three
// names is the last one. Folder and name are joined as they are, which is why PictureDir ends in a
// slash.
TEST(ChoosePicture, ExternalOnlyDrawsOnlyTheIndexAndPassesTheSizeLimit)
{
    ScriptedRandom random;
    random.indices = {2};
    FakeLoader loader;
    PictureCatalogue catalogue(random, loader);
    catalogue.PictureDir = QStringLiteral("/pics/");
    catalogue.ExternalPictures = {QStringLiteral("a.jpg"), QStringLiteral("B.JPEG"), QStringLiteral("c.Jpg")};
    catalogue.ExternalOnly = true;
    catalogue.MaxPictureSize = QSize(1280, 800);
    catalogue.ChoosePicture();
    EXPECT_EQ(random.draws, QStringList{QStringLiteral("Below(3)")});
    EXPECT_EQ(loader.loaded, QStringList{QStringLiteral("file:/pics/c.Jpg")});
    EXPECT_EQ(loader.lastMaxSize, QSize(1280, 800));
    EXPECT_EQ(catalogue.PictureName(), QStringLiteral("c.Jpg"));
}

TEST(ChoosePicture, ExternalOnlyWithoutPicturesFailsAndChangesNothing)
{
    ScriptedRandom random;
    random.reals = {0.9};
    random.indices = {5};
    FakeLoader loader;
    PictureCatalogue catalogue(random, loader);
    catalogue.PictureDir = QStringLiteral("/pics/");
    catalogue.ChoosePicture(); // an embedded picture first
    const QImage previous = catalogue.Picture();
    // Emptied so that the check below sees the second call alone. Both queues are used up as well:
    // a draw made before the refusal would throw std::logic_error, which the handler for
    // PlatformError does not catch.
    random.draws.clear();

    catalogue.ExternalOnly = true;
    try {
        catalogue.ChoosePicture();
        FAIL() << "no error raised";
    } catch (const PlatformError& error) {
        EXPECT_TRUE(error.Message().contains(QLatin1String("/pics/"))) << error.Message().toStdString();
    }
    EXPECT_TRUE(random.draws.isEmpty());
    EXPECT_EQ(catalogue.PictureName(), QStringLiteral("ZVRK0005"));
    EXPECT_EQ(catalogue.Picture(), previous);
}

// The title names the picture on the board, so a failed load keeps its name
// with it.
TEST(ChoosePicture, FailedLoadKeepsTheOldNameAndTheOldPicture)
{
    ScriptedRandom random;
    // Two full sets of draws: the second choice gets as far as index 4 and fails in the loader. A
    // name stored before the load would then read ZVRK0004 instead of ZVRK0003.
    random.reals = {0.9, 0.9};
    random.indices = {3, 4};
    FakeLoader loader;
    PictureCatalogue catalogue(random, loader);
    catalogue.ChoosePicture();
    const QImage previous = catalogue.Picture();

    const QString previousName = catalogue.PictureName();
    ASSERT_EQ(previousName, QStringLiteral("ZVRK0003"));

    loader.fail = true;
    EXPECT_THROW(catalogue.ChoosePicture(), PlatformError);
    EXPECT_EQ(catalogue.PictureName(), previousName);
    EXPECT_EQ(catalogue.Picture(), previous);
}

// Over many draws with the real generator every candidate turns up about
// equally often: embedded or external as n / (n + 60) says, and each name.
class FairChoice : public ::testing::TestWithParam<int> {};

TEST_P(FairChoice, EveryCandidateHasTheSameChance)
{
    const int n = GetParam();
    const int candidates = n + PictureCatalogue::kEmbeddedCount;
    // Each candidate is expected 100 times on average: n = 60 gives 120 candidates and 12000
    // draws.
    const int draws = 100 * candidates;
    const uint32_t seed = 4242u + uint32_t(n);
    SCOPED_TRACE("seed " + std::to_string(seed));
    SeededRandomSource random(seed);
    FakeLoader loader;
    PictureCatalogue catalogue(random, loader);
    catalogue.PictureDir = QStringLiteral("/pics/");
    catalogue.ExternalPictures = ExternalNames(n);

    QMap<QString, int> counts;
    int external = 0;
    for (int i = 0; i < draws; ++i) {
        catalogue.ChoosePicture();
        ++counts[catalogue.PictureName()];
        external += loader.loaded.last().startsWith(QLatin1String("file:")) ? 1 : 0;
    }

    const double p = double(n) / candidates;
    // Standard deviation of a binomial count. For n = 60 it is sqrt(12000 * 0.5 * 0.5), about 55,
    // so the expected 6000 externals may be off by some 274. For n = 0 both p and sigma are 0, and
    // 1e-9 just allows for rounding.
    const double sigma = std::sqrt(draws * p * (1 - p));
    EXPECT_LE(std::abs(external - draws * p), 5 * sigma + 1e-9) << external << " external of " << draws;

    // A name never drawn has no entry in the map, so the loop over the entries would pass it by
    // unnoticed; the size has to be checked first.
    ASSERT_EQ(counts.size(), candidates) << "some candidate never chosen";
    const double each = double(draws) / candidates;
    // The same measure for a single name: about 10 around the expected 100 for n = 60, so counts
    // from 51 to 149 pass.
    const double eachSigma = std::sqrt(draws * (1.0 / candidates) * (1 - 1.0 / candidates));
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        EXPECT_LE(std::abs(it.value() - each), 5 * eachSigma) << it.key().toStdString();
    for (int i = 0; i < PictureCatalogue::kEmbeddedCount; ++i)
        EXPECT_TRUE(counts.contains(QStringLiteral("ZVRK%1").arg(i, 4, 10, QLatin1Char('0'))));
}

// External shares of 0, 1/61, 1/4, 1/2 and 4/5, from no external picture to four for each embedded
// one.
INSTANTIATE_TEST_SUITE_P(ExternalCounts, FairChoice, ::testing::Values(0, 1, 20, 60, 240));

// The embedded picture drawn as k is the resource "ZVRK" and k in four digits.
TEST(PictureCatalogue, EmbeddedNamesHaveFourDigits)
{
    const struct {
        int k;
        const char* name;
    } cases[] = {{0, "ZVRK0000"}, {9, "ZVRK0009"}, {10, "ZVRK0010"}, {17, "ZVRK0017"}, {59, "ZVRK0059"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedRandom random;
        random.reals = {0.5};
        random.indices = {c.k};
        FakeLoader loader;
        PictureCatalogue catalogue(random, loader);
        catalogue.ChoosePicture();
        EXPECT_EQ(loader.loaded, QStringList{QStringLiteral("embedded:") + QLatin1String(c.name)});
        EXPECT_EQ(catalogue.PictureName(), QLatin1String(c.name));
        EXPECT_EQ(catalogue.PictureNameBytes(), QByteArray(c.name));
    }
}

TEST(PictureCatalogue, ListsJpegFilesOfThePictureFolderOnce)
{
    // The files are written empty: listing goes by the name's ending, in either case of letters,
    // and not by the content. Neither .png nor .jpe counts.
    QTemporaryDir folder;
    const QString dir = folder.path() + QLatin1Char('/');
    for (const char* name : {"a.jpg", "B.JPEG", "c.png", "d.jpe"})
        WriteTestFile(dir + QLatin1String(name));
    SeededRandomSource random(1);
    PictureCatalogue catalogue(random);
    catalogue.PictureDir = dir;
    catalogue.ListExternalPictures();
    QStringList listed = catalogue.ExternalPictures;
    // The order of a folder's files is not relied on. QString sorts by character code, which puts
    // `B` before `a`.
    listed.sort();
    EXPECT_EQ(listed, (QStringList{QStringLiteral("B.JPEG"), QStringLiteral("a.jpg")}));

    // A file added later is not seen: the catalogue is built once.
    WriteTestFile(dir + QStringLiteral("late.jpg"));
    EXPECT_EQ(catalogue.ExternalPictures.size(), 2);
}

TEST(PictureCatalogue, DecodesTheChosenFileScaledToTheLimit)
{
    QTemporaryDir folder;
    const QString dir = folder.path() + QLatin1Char('/');
    WriteTestFile(dir + QStringLiteral("big.jpg"), EncodeWithQt(QuadrantImage(800, 600)));
    SeededRandomSource random(7);
    // No FakeLoader here, so the file is really read and decoded. With one name in the list the
    // index can only be 0, and the seed does not matter.
    PictureCatalogue catalogue(random);
    catalogue.PictureDir = dir;
    catalogue.ExternalPictures = {QStringLiteral("big.jpg")};
    catalogue.ExternalOnly = true;
    // 800 x 600 has to fit 400 x 400: the width is the tighter side, 400 / 800 = 0.5, and the same
    // factor on the height gives 300.
    catalogue.MaxPictureSize = QSize(400, 400);
    catalogue.ChoosePicture();
    EXPECT_EQ(catalogue.PictureName(), QStringLiteral("big.jpg"));
    EXPECT_EQ(catalogue.Picture().size(), QSize(400, 300));
}

} // namespace
