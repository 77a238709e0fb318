/*
 * Checks the tagged text form of skeletons and of the system, and the export to Fractint.
 * Skeleton::toText() writes the global system along with the maps, and fromText() sets systemType
 * and systemFormulas as well as the object, so the round trip tests change these globals between
 * writing and reading. A text is taken over whole or not at all: after a refusal the maps, the
 * selection and the system must be as before. Broken texts are tried from a table and then from a
 * random generator.
 */
#include "Expect.h"
#include "IS.h"
#include "Skeleton.h"
#include "SystemFixture.h"

#include <chrono>
#include <string>
#include <vector>

using SkeletonTextTest = SystemFixture;

namespace {

// The general frame has its own wrapper and is not included in nbFunction, so a count of 2 goes
// with three function elements. Each level is indented by four spaces and numbers have six
// decimals.
const char* const dragonText = R"(<skeleton>
    <systemType>linear</systemType>
    <generalFrame>
        <function>
            <x1>1.000000</x1>
            <y1>0.000000</y1>
            <x2>0.000000</x2>
            <y2>1.000000</y2>
            <xc>0.000000</xc>
            <yc>0.000000</yc>
        </function>
    </generalFrame>
    <nbFunction>2</nbFunction>
    <function>
        <x1>0.500000</x1>
        <y1>0.500000</y1>
        <x2>-0.500000</x2>
        <y2>0.500000</y2>
        <xc>-0.250000</xc>
        <yc>0.000000</yc>
    </function>
    <function>
        <x1>-0.500000</x1>
        <y1>0.500000</y1>
        <x2>-0.500000</x2>
        <y2>-0.500000</y2>
        <xc>0.250000</xc>
        <yc>0.000000</yc>
    </function>
</skeleton>
)";

// Formulas are in prefix order: nextX means y * y2 + yc, and nextY means cos(x * x1) + (xc + sin(x
// * x2 + y * y1)). SystemTextOfEveryType expects this text without setting formulas, so it must
// match those in force when that test starts.
const char* const formulaSystemText = R"(<systemType>
    <formula>
        <nextX>+ * y y2 yc</nextX>
        <nextY>+ cos * x x1 + xc sin + * x x2 * y y1</nextY>
    </formula>
</systemType>
)";

std::string functionElement(float v) {
    return Function(v, v, v, v, v, v).toText(0);
}

// A skeleton text with the given nbFunction and number of function elements.
std::string countedText(const std::string& nbFunction, int elements) {
    std::string text =
        "<skeleton><systemType>linear</systemType><nbFunction>" + nbFunction + "</nbFunction>";
    // The first element counts as the general frame, so a matching text needs one element more
    // than nbFunction says.
    for (int i = 0; i < elements; ++i)
        text += functionElement(0.01f * i);
    return text + "</skeleton>";
}

// Compares two skeletons up to the six-decimal rounding of the text form.
void expectSameMaps(const Skeleton& a, const Skeleton& b) {
    // A failed ASSERT leaves only this helper, not the calling test; it keeps the loop from
    // comparing slots of skeletons with different counts.
    ASSERT_EQ(a.nb, b.nb);
    for (int i = 0; i <= a.nb; ++i)
        EXPECT_TRUE(sameFrame(a.functions[i], b.functions[i], 1e-6f)) << "slot " << i;
}

} // namespace

TEST_F(SkeletonTextTest, DragonTextIsExact) {
    EXPECT_EQ(Skeleton().toText(0, false), dragonText);
}

TEST_F(SkeletonTextTest, SelectionIsWrittenOnRequestAfterTheCount) {
    Skeleton s;
    s.selectedFunction = 2;
    std::string text = s.toText(0, true);
    // The searched text spans three lines and so fixes the place and the indentation of the
    // element.
    EXPECT_NE(
        text.find("    <nbFunction>2</nbFunction>\n    <selectedFunction>2</selectedFunction>\n"
                  "    <function>\n"),
        std::string::npos);
    Skeleton read(3);
    ASSERT_TRUE(read.fromText(text));
    // The selection is written but not taken over: the text says 2, and reading still gives 1.
    EXPECT_EQ(read.selectedFunction, 1);
}

TEST_F(SkeletonTextTest, SystemTextOfEveryType) {
    struct Case {
        SystemType type;
        std::string text;
    };
    const Case cases[] = {
        {SystemType::linear, "<systemType>linear</systemType>\n"},
        {SystemType::sinusoidal, "<systemType>sinusoidal</systemType>\n"},
        {SystemType::juliaLinear, "<systemType>juliaLinear</systemType>\n"},
        {SystemType::formula, formulaSystemText},
    };
    for (const Case& k : cases) {
        systemType = k.type;
        EXPECT_EQ(systemText(0), k.text);
    }
}

TEST_F(SkeletonTextTest, RoundTripInEverySystemType) {
    for (SystemType type : {SystemType::linear, SystemType::sinusoidal, SystemType::juliaLinear,
                            SystemType::formula}) {
        systemType = type;
        if (type == SystemType::formula)
            useFormulas("+ x * 2 y", "sin - xc x");
        Skeleton s(7);
        s.randomize();
        s.functions[0] = Function(1.5f, 0.25f, -0.125f, 0.75f, 0.3f, -0.3f);
        std::string text = s.toText(0, false);

        // The globals get other values here, so that a formula or nonlinear system found after
        // reading must have come from the text.
        systemType = SystemType::linear;
        systemFormulas = FormulaMap("x", "y", systemVariables);
        // The target starts with another count and selection, so both have to be replaced.
        Skeleton read(2);
        read.selectedFunction = 2;
        ASSERT_TRUE(read.fromText(text)) << text;
        EXPECT_EQ(systemType, type);
        expectSameMaps(read, s);
        EXPECT_EQ(read.selectedFunction, 1);
        // The text holds no probabilities; reading computes them again from the rounded
        // coefficients, hence the wider tolerance.
        for (int i = 1; i <= read.nb; ++i)
            EXPECT_NEAR(read.probabilities[i], s.probabilities[i], 1e-5);
        EXPECT_TRUE(variablesMatch(read.functions[3]));
        if (type == SystemType::formula) {
            EXPECT_EQ(systemFormulas.nextXText(), "+ x * 2 y");
            EXPECT_EQ(systemFormulas.nextYText(), "sin - xc x");
        } else {
            // A text for another system carries no formulas, so the ones set before reading stay
            // in place.
            EXPECT_EQ(systemFormulas.nextXText(), "x");
        }
    }
}

namespace {

// Wraps the system alone, without maps, so that the same round trip can run on a parameters text
// and on a skeleton text.
std::string parameterFileSystem() {
    IS parameters(0);
    parameters.putBlock("parameters", systemText(0));
    return parameters.str();
}

std::string skeletonFileSystem() {
    return Skeleton().toText(0, false);
}

// The skeleton is dropped after reading, because the caller looks at the global formulas that
// fromText() sets. The signature is that of readSystem(), so both fit into one table.
bool readSkeleton(const std::string& text) {
    Skeleton read;
    return read.fromText(text);
}

} // namespace

// The writer indents every line of a nested value; reading takes that indentation off again,
// so that saving a read formula gives the same text at any depth.
TEST_F(SkeletonTextTest, FormulasWithLineBreaksRoundTripUnchanged) {
    // These cover plain line breaks, empty lines, a line with eight spaces of its own and a
    // carriage return. Taking off too much or too little indentation would change them. The word
    // leftover follows the complete formula + x 1 and must be kept in the text.
    const std::pair<const char*, const char*> formulas[] = {
        {"+ 3\n x", "* 2\n\n y"},
        {"+ x 1\n        leftover", "- 0\r\n y"},
        {"sin 1\n\n\n x", "y"},
    };
    const std::pair<std::string (*)(), bool (*)(const std::string&)> files[] = {
        {skeletonFileSystem, readSkeleton},
        {parameterFileSystem, readSystem},
    };
    for (const auto& [nextX, nextY] : formulas) {
        for (const auto& [write, read] : files) {
            useFormulas(nextX, nextY);
            const std::string first = write();
            std::string text = first;
            // Several saves are made because an indentation error would grow with each pass, as
            // the text read in one is written again for the next.
            for (int save = 1; save <= 3; ++save) {
                // Without this reset, a reader that sets nothing would still find the right
                // formulas in place.
                systemFormulas = FormulaMap("x", "y", systemVariables);
                ASSERT_TRUE(read(text)) << text;
                EXPECT_EQ(systemFormulas.nextXText(), nextX) << "save " << save;
                EXPECT_EQ(systemFormulas.nextYText(), nextY) << "save " << save;
                text = write();
                EXPECT_EQ(text, first) << "save " << save;
            }
        }
    }
}

TEST_F(SkeletonTextTest, NegativeZeroKeepsItsSign) {
    // -0.0000001 rounds to zero at six decimals, but its sign is still printed.
    Function f(-0.0f, 1, 0, 1, 0, -0.0000001f);
    std::string text = f.toText(0);
    EXPECT_NE(text.find("<x1>-0.000000</x1>"), std::string::npos);
    EXPECT_NE(text.find("<yc>-0.000000</yc>"), std::string::npos);
    Function read(5, 5, 5, 5, 5, 5);
    read.fromText(text);
    // -0.0 compares equal to 0, so these two lines check the value and not the sign.
    EXPECT_EQ(read.x1, 0);
    EXPECT_EQ(read.yc, 0);
}

TEST_F(SkeletonTextTest, MissingCoefficientsReadAsZero) {
    Function f(5, 5, 5, 5, 5, 5);
    // A missing element gives 0, and so does one without a number, like abc. Leading blanks are
    // skipped and text after the number is ignored, so xc is -25. None of the old fives may
    // remain.
    f.fromText("<x1>0.5</x1><y2>abc</y2><xc> -2.5e1junk</xc>");
    EXPECT_TRUE(sameFrame(f, Function(0.5f, 0, 0, 0, -25, 0), 0));
    EXPECT_TRUE(variablesMatch(f));
}

TEST_F(SkeletonTextTest, KeywordsAreComparedExactly) {
    std::string text = Skeleton().toText(0, false);
    std::string padded = text;
    // With the blank the value is no keyword any more and is taken for a formula system, which is
    // refused for want of nextX and nextY.
    padded.replace(padded.find(">linear<"), 8, "> linear<");
    Skeleton s;
    EXPECT_FALSE(s.fromText(padded)) << "a formula system without formulas";
    EXPECT_EQ(systemType, SystemType::linear);

    // The formulas stand before the skeleton element here and are found all the same, so their
    // place in the text does not matter.
    padded.insert(0, "<nextX>y</nextX><nextY>x</nextY>");
    ASSERT_TRUE(s.fromText(padded));
    EXPECT_EQ(systemType, SystemType::formula);
    EXPECT_EQ(systemFormulas.nextXText(), "y");
}

TEST_F(SkeletonTextTest, InvalidTextsChangeNothing) {
    struct Case {
        const char* name;
        std::string text;
    };
    std::string badFormula = Skeleton().toText(0, false);
    // 31 is the length of the replaced element. In the new one the plus has a single operand.
    badFormula.replace(badFormula.find("<systemType>linear</systemType>"), 31,
                       "<systemType><formula><nextX>+ x</nextX><nextY>y</nextY></formula>"
                       "</systemType>");
    std::string unknownToken = badFormula;
    unknownToken.replace(unknownToken.find("+ x"), 3, "+ x z");
    std::string twoSkeletons = "<animation>" + Skeleton().toText(0, false) +
                               Skeleton("triangle").toText(0, false) + "</animation>";
    // The count must be from 1 to 64 and one less than the number of function elements. The row
    // with 65 maps has its 66 elements and fails by size alone; two skeletons together hold six
    // elements for a count of 2. The huge counts must be refused without overflow, for instance
    // when 1 is added to 2147483647.
    const Case cases[] = {
        {"empty", ""},
        {"no function element", "<skeleton><systemType>sinusoidal</systemType></skeleton>"},
        {"unclosed function", "<systemType>sinusoidal</systemType><nbFunction>0</nbFunction>"
                              "<function><x1>1</x1>"},
        {"only the general frame", countedText("0", 1)},
        {"count too large", countedText("3", 3)},
        {"count too small", countedText("1", 3)},
        {"negative count", countedText("-1", 0) + functionElement(1)},
        {"missing count", countedText("", 3)},
        {"huge count", countedText("2147483647", 3)},
        {"saturated count", countedText("99999999999999999999", 3)},
        {"65 maps", countedText("65", 66)},
        {"formula missing an operand", badFormula},
        {"formula with an unknown token", unknownToken},
        {"two skeletons", twoSkeletons},
    };
    for (const Case& k : cases) {
        // No text in the table names this system, so taking over any of theirs would show even if
        // the maps stayed the same.
        systemType = SystemType::juliaLinear;
        systemFormulas = FormulaMap("x", "y", systemVariables);
        Skeleton s(3);
        s.functions[2] = Function(0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f);
        s.selectedFunction = 3;
        Skeleton before = s;
        EXPECT_FALSE(s.fromText(k.text)) << k.name;
        EXPECT_EQ(systemType, SystemType::juliaLinear) << k.name;
        EXPECT_EQ(systemFormulas.nextXText(), "x") << k.name;
        EXPECT_EQ(s.selectedFunction, 3) << k.name;
        expectSameMaps(s, before);
    }
}

TEST_F(SkeletonTextTest, SixtyFourMapsFillEverySlot) {
    // 64 is NBM - 1, the highest slot a map can have.
    Skeleton big(64);
    big.randomize();
    Skeleton read;
    ASSERT_TRUE(read.fromText(big.toText(0, false)));
    expectSameMaps(read, big);
}

TEST_F(SkeletonTextTest, SlotsAboveTheReadCountKeepTheirContents) {
    Skeleton s(5);
    ASSERT_TRUE(s.fromText(dragonText));
    EXPECT_EQ(s.nb, 2);
    // Slots 3 to 5 lie above the new count and are not cleared, so slot 5 still holds its map from
    // the circle of five.
    EXPECT_TRUE(sameFrame(s.functions[5], Skeleton(5).functions[5], 0));
}

TEST_F(SkeletonTextTest, ReadSystemReportsUnparsableFormulas) {
    systemFormulas = FormulaMap("x", "y", systemVariables);
    EXPECT_TRUE(readSystem("<systemType>sinusoidal</systemType>"));
    EXPECT_EQ(systemType, SystemType::sinusoidal);
    // The value is no keyword, so it is read as formulas, and a plus without operands cannot be
    // parsed. The sinusoidal system set above must survive this and the empty text.
    EXPECT_FALSE(readSystem("<systemType><nextX>+</nextX><nextY>y</nextY></systemType>"));
    EXPECT_FALSE(readSystem(""));
    EXPECT_EQ(systemType, SystemType::sinusoidal);
    EXPECT_EQ(systemFormulas.nextXText(), "x");
    // The system element is also found inside an enclosing element.
    EXPECT_TRUE(readSystem(std::string("<parameters>") + formulaSystemText + "</parameters>"));
    EXPECT_EQ(systemType, SystemType::formula);
    EXPECT_EQ(systemFormulas.nextXText(), "+ * y y2 yc");
}

TEST_F(SkeletonTextTest, GarbageAndTruncatedTextsNeverBreakTheSkeleton) {
    systemType = SystemType::formula;
    // Written while the formula system is active, so that the truncated texts can be cut inside
    // formulas as well as inside maps.
    const std::string valid = Skeleton(5).toText(0, true);
    systemType = SystemType::linear;
    const char* pieces[] = {"<function>",
                            "</function>",
                            "<nbFunction>",
                            "</nbFunction>",
                            "<systemType>",
                            "</systemType>",
                            "<x1>",
                            "</x1>",
                            "<nextX>",
                            "</nextX>",
                            "<nextY>",
                            "</nextY>",
                            "3",
                            "-",
                            "1e39",
                            "nan",
                            " ",
                            "64",
                            "<",
                            ">",
                            "/"};
    // The time limit ends the loop early on a slow machine without failing the test; the fixed
    // seed makes the texts the same in each run.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    Random::seed(99);
    for (int round = 0; round < 3000 && std::chrono::steady_clock::now() < deadline; ++round) {
        std::string text;
        if (round % 3 == 0) {
            // The length runs from 0 to the full size, so the empty and the complete text can both
            // occur.
            text = valid.substr(0, Random::next() % (valid.size() + 1));
        } else {
            // Up to 59 parts are joined, about a quarter of them single arbitrary bytes and the
            // rest tags and numbers that can form nearly valid texts.
            int parts = Random::next() % 60;
            for (int i = 0; i < parts; ++i) {
                if (Random::next() % 4 == 0)
                    text += static_cast<char>(Random::next() % 256);
                else
                    text += pieces[Random::next() % std::size(pieces)];
            }
        }
        // The skeleton is new in each round, but the global system is not reset and carries over
        // from texts that were accepted.
        Skeleton s;
        bool read = s.fromText(text);
        // The limits on nb must hold whether or not the text was accepted, because nb is used as
        // an index into the slots.
        ASSERT_GE(s.nb, 1);
        ASSERT_LE(s.nb, NBM - 1);
        ASSERT_EQ(s.selectedFunction, 1);
        if (!read)
            expectSameMaps(s, Skeleton());
    }
    // A complete text must still be readable, whatever system the random rounds have left behind.
    EXPECT_TRUE(Skeleton().fromText(valid));
}

TEST_F(SkeletonTextTest, FractintEntryOfTheDragonIsExact) {
    // A row holds x1, x2, y1, y2, xc, yc and the probability, so the two middle values change
    // places compared with Function and the skeleton text: the first map has x2 = -0.5 in second
    // place.
    EXPECT_EQ(Skeleton().toFractint("dragon"),
              "dragon { ; exported from Torva\n"
              "  0.500000 -0.500000 0.500000 0.500000 -0.250000 0.000000 0.500000\n"
              "  -0.500000 -0.500000 0.500000 -0.500000 0.250000 0.000000 0.500000\n"
              "}\n");
}

TEST_F(SkeletonTextTest, FractintWritesAreaProbabilitiesInEverySystem) {
    Skeleton s;
    // This map has area 0, so its probability is 0, yet it still gets a row in the entry.
    s.paste(Function(0, 0, 0, 0, 0.125f, 1));
    for (SystemType type : {SystemType::linear, SystemType::formula}) {
        systemType = type;
        // The name is copied as it is, slashes and dot included; it is 15 characters long.
        std::string entry = s.toFractint("/tmp/dir.x/name");
        EXPECT_EQ(entry.substr(0, 15), "/tmp/dir.x/name");
        EXPECT_NE(entry.find("  0.000000 0.000000 0.000000 0.000000 0.125000 1.000000 0.000000\n"),
                  std::string::npos);
    }
}
