// The piece catalogue file: the shipped catalogue, and malformed files reported by file and line.
#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "common/ScopedEngineContext.h"
#include "engine/Log.h"
#include "game/board/ShapeCatalogue.h"

namespace tenfold {
namespace {

// Loads the piece catalogue from the shipped file and from text built in the tests, then compares
// the shapes, their groups and the logged messages with what is expected. Each test sets up a
// quiet engine context and starts a log capture before it parses, so that the messages of that
// parse can be asserted. Find and Names serve those checks. Find points into the catalogue's own
// vector, so its result must not outlive the catalogue, and it is null for an unknown name; Names
// copies the names in load order.
const ShapeData* Find(const ShapeCatalogue& catalogue, const std::string& name) {
    for (const ShapeData& s : catalogue.shapes)
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<std::string> Names(const ShapeCatalogue& catalogue) {
    std::vector<std::string> out;
    for (const ShapeData& s : catalogue.shapes) out.push_back(s.name);
    return out;
}

TEST(ShapeCatalogue, TheShippedCatalogueHoldsNineGroupsThatObeyTheRotationRule) {
    testing_support::ScopedEngineContext context{testing_support::QUIET};
    engine::LogCapture log;
    const ShapeCatalogue catalogue = ShapeCatalogue::LoadFile(std::string(TENFOLD_SOURCE_DIR) + "/assets/shapes.txt");
    EXPECT_EQ(catalogue.errors, 0);
    // An empty log is the stricter check: a message that did not raise the error count would still
    // fail here.
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(catalogue.groupNames.size(), 9u);
    EXPECT_EQ(catalogue.shapes.size(), 19u);

    const ShapeData* square = Find(catalogue, "Shape4");
    ASSERT_NE(square, nullptr);
    EXPECT_EQ(square->columns, 2);
    EXPECT_EQ(square->rows, 2);
    EXPECT_EQ(square->SquareCount(), 4);
    ASSERT_NE(Find(catalogue, "Shape5"), nullptr);

    // Four in a column, whose next template is four in a row.
    const auto column = std::find_if(catalogue.shapes.begin(), catalogue.shapes.end(),
                                     [](const ShapeData& s) { return s.name == "Shape8.1"; });
    // Both iterators are checked before they are used: stepping past end() is undefined, and a
    // match in the last position would leave next equal to end().
    ASSERT_NE(column, catalogue.shapes.end());
    EXPECT_EQ(column->columns, 1);
    EXPECT_EQ(column->rows, 4);
    const auto next = column + 1;
    ASSERT_NE(next, catalogue.shapes.end());
    const std::size_t i = static_cast<std::size_t>(column - catalogue.shapes.begin());
    // groupShapeIndex runs parallel to shapes, so one offset serves both. Equal values show that
    // the two templates share a group and are not just neighbours.
    EXPECT_EQ(catalogue.groupShapeIndex[i], catalogue.groupShapeIndex[i + 1]);
    EXPECT_EQ(next->columns, 4);
    EXPECT_EQ(next->rows, 1);
}

TEST(ShapeCatalogue, AMalformedTemplateIsReportedWithItsLineAndTheRestLoads) {
    testing_support::ScopedEngineContext context{testing_support::QUIET};
    struct Case {
        const char* what;
        std::string text;
        const char* message;
        std::vector<std::string> loaded;
    };
    const Case cases[] = {
        {"ragged row",
         "group A\n[Dot]\n#\n\ngroup B\n[Bad]\n##\n#\n\ngroup C\n[Bar]\n##\n\n[Bar2]\n#\n#\n",
         "shapes.txt:8: row 2 of [Bad] has 1 cells, the rows above have 2; template skipped",
         {"Dot", "Bar", "Bar2"}},
        {"unknown cell", "group A\n[Dot]\n#\n[Odd]\n#x\n", "shapes.txt:5: unexpected character 'x' in [Odd]", {"Dot"}},
        {"no squares", "group A\n[Dot]\n#\n[Blank]\n..\n", "shapes.txt:4: template [Blank] has no squares", {"Dot"}},
        {"duplicate",
         "group A\n[Dot]\n#\ngroup B\n[Dot]\n#\n",
         "shapes.txt:5: template [Dot] is defined twice",
         {"Dot"}},
        {"no group",
         "[Dot]\n#\ngroup A\n[Dot2]\n#\n",
         "shapes.txt:1: template [Dot] comes before any 'group' line",
         {"Dot2"}},
        {"bad header", "group A\n[Dot\n#\n[Dot2]\n#\n", "shapes.txt:2: malformed template header", {"Dot2"}},
        {"group rule", "group L\n[A]\n#.\n##\n[B]\n#.\n##\n", "group 'L' breaks the rotation rule", {"A", "B"}},
        {"lone asymmetric", "group L\n[A]\n##\n", "the clockwise quarter turn of [A] is not [A]", {"A"}},
        {"wider than the board",
         "group A\n[Dot]\n#\n[Wide]\n###########\n",
         "shapes.txt:5: [Wide] is larger than the board (10 x 10 squares); template skipped",
         {"Dot"}},
        {"taller than the board",
         "group A\n[Tall]\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n#\n[Dot]\n#\n",
         "shapes.txt:13: [Tall] is larger than the board",
         {"Dot"}},
        {"over-long name",
         "group A\n[" + std::string(65, 'N') + "]\n#\n[Dot]\n#\n",
         "shapes.txt:2: template name [NNNNNNNNNNNNNNNNNNNN...] is longer than 64 characters",
         {"Dot"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new capture for each case, so a message logged by an earlier case cannot satisfy this
        // one.
        engine::LogCapture log;
        const ShapeCatalogue catalogue = ShapeCatalogue::Parse(c.text, "shapes.txt");
        EXPECT_TRUE(log.Contains(c.message));
        EXPECT_GE(catalogue.errors, 1);
        // The whole list is compared in order, which shows that a fault costs only its own
        // template and that parsing picks up again at the next header.
        EXPECT_EQ(Names(catalogue), c.loaded);
        // A skipped template must leave no entry in either vector, or the shapes after it would be
        // paired with the wrong group.
        EXPECT_EQ(catalogue.groupShapeIndex.size(), catalogue.shapes.size());
    }
}

TEST(ShapeCatalogue, GroupsBeyondNineAreSkippedAndAMissingFileIsEmpty) {
    testing_support::ScopedEngineContext context{testing_support::QUIET};
    std::string text;
    for (int g = 0; g < 10; ++g) text += "group G" + std::to_string(g) + "\n[S" + std::to_string(g) + "]\n#\n";
    engine::LogCapture log;
    const ShapeCatalogue catalogue = ShapeCatalogue::Parse(text, "many.txt");
    EXPECT_EQ(catalogue.shapes.size(), 9u);
    EXPECT_TRUE(log.Contains("many.txt:29: more than 9 groups; group 'G9'"));

    const ShapeCatalogue none = ShapeCatalogue::LoadFile("/nonexistent/shapes.txt");
    EXPECT_TRUE(none.shapes.empty());
    // A failed read still returns a catalogue: it has no shapes, and readError holds the same text
    // that goes to the log.
    EXPECT_EQ(none.readError, "cannot read /nonexistent/shapes.txt: no such file");
    EXPECT_TRUE(log.Contains(none.readError));
}

}  // namespace
}  // namespace tenfold
