#include <string>

#include "UiFixture.h"
#include "platform/input/Screen.h"
#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Text.h"

namespace {
using TextLayoutTest = UiTest;

std::string Hex(const std::u32string& chars) {
    std::string out;
    for (char32_t c : chars)
        out += "U+" + std::to_string(static_cast<unsigned>(c)) + " ";
    return out;
}
} // namespace

TEST_F(TextLayoutTest, ASampleSentenceInEveryLanguageOfTheGameHasAllItsGlyphs) {
    struct Sample {
        const char* code;
        const char* text;
    };
    const Sample samples[] = {
        {"en", "Deliver the tofu before it gets cold! Level 12 • 1 234 567"},
        {"ru", "Доставьте тофу, пока он не остыл! Уровень 12, ёжик «Съешь»"},
        {"pl", "Dostarcz tofu, zanim wystygnie! Zażółć gęślą jaźń"},
        {"fr", "Livrez le tofu avant qu'il refroidisse ! Œuvre, garçon, à bientôt « élève »"},
        {"de", "Liefere den Tofu, bevor er kalt wird! Größe, Übung, Straße"},
        {"cs", "Doruč tofu, než vychladne! Příliš žluťoučký kůň úpěl ďábelské ódy"},
        {"id", "Antarkan tahu sebelum dingin! Tingkat 12"},
        {"nl", "Bezorg de tofu voordat hij koud wordt! IJzeren één, coördinaat"},
        {"sk", "Doruč tofu, kým nevychladne! Kŕdeľ ďatľov učí koňa žrať kôru, ľalia, ĺ"},
        {"pt-br", "Entregue o tofu antes que esfrie! Ação, coração, você, pão"},
        {"cn", "在豆腐变凉之前送达！等级 12，升级仓库。"},
        {"jp", "豆腐が冷める前に配達しよう！レベル１２、倉庫をアップグレード。"},
        {"it", "Consegna il tofu prima che si raffreddi! Perché città è già così"},
        {"kr", "두부가 식기 전에 배달하세요! 레벨 12, 창고 업그레이드"},
        {"si", "Dostavi tofu, preden se ohladi! Čšž, Čarobni šopek"},
        {"es", "¡Entrega el tofu antes de que se enfríe! ¿Año, niño, acción?"},
        {"tr", "Tofuyu soğumadan teslim et! Işık, ığdır, şöğüç, İstanbul"},
        {"ua", "Доставте тофу, поки він не охолонув! Їжак, ґанок, є, і"},
    };
    // Each style has its own default font, so a character present in Normal may still be missing
    // in Bold.
    for (FontStyle style : {FontStyle::Normal, FontStyle::Bold})
        for (const Sample& s : samples) {
            SCOPED_TRACE(s.code);
            TextSettings settings;
            settings.font = &Font::Default(style);
            settings.pixelSize = 36;
            settings.box = {500, 400};
            TextLayoutResult result = TextLayout::Layout(s.text, settings);
            EXPECT_TRUE(result.missing.empty()) << Hex(result.missing);
            // The count is only a rough floor, since spaces need not produce a quad; it catches a
            // layout that reports nothing missing yet draws little or nothing.
            EXPECT_GT(result.quads.size(), Utf8::Length(s.text) / 2);
            EXPECT_GE(result.lineCount, 2); // wrapped at 500 pixels
            // The extra half pixel allows for rounding at the 500-pixel box edge.
            EXPECT_LE(result.width, 500.5f);
        }
    // Icons come from the icon font at the end of the chain (a truck and a star).
    TextSettings settings;
    settings.box = {200, 100};
    EXPECT_TRUE(TextLayout::Layout("\xEF\x83\x91 \xEF\x80\x85", settings).missing.empty());
}

TEST_F(TextLayoutTest, BreaksAlignsAndColoursLines) {
    TextSettings settings;
    settings.pixelSize = 40;
    settings.box = {1000, 400};
    settings.alignment = TextAnchor::LowerRight;
    settings.color = Color::white;
    TextLayoutResult result = TextLayout::Layout("Score\n<color=#ff0000>12</color> <b>", settings);
    EXPECT_EQ(result.lineCount, 2);
    // The text left after parsing has 12 characters, so 13 carets are expected: one before each
    // character and one after the last. The ASSERT also guards the back() calls below, which need
    // a caret to exist.
    ASSERT_EQ(result.carets.size(), Utf8::Length("Score\n12 <b>") + 1); // tags are gone, unknown tags stay
    // The last line ends at the right edge and sits at the bottom of the box.
    EXPECT_NEAR(result.carets.back().x, 1000, 1.0f);
    // Baselines are measured up from the bottom of the box, so text left at the top of this
    // 400-high box would be far above 40.
    EXPECT_LT(result.carets.back().baseline, 40);
    // Only the digits 1 and 2 lie inside the colour tag, and each gives one quad.
    int red = 0;
    for (const auto& q : result.quads)
        if (q.tagged && q.color == Color::red) ++red;
    EXPECT_EQ(red, 2);

    // A word wider than the box is split; a normal sentence breaks at spaces only.
    settings.box = {120, 400};
    settings.alignment = TextAnchor::UpperLeft;
    EXPECT_TRUE(TextLayout::Layout("Supercalifragilistic", settings).brokeWord);
    TextLayoutResult words = TextLayout::Layout("one two three", settings);
    EXPECT_FALSE(words.brokeWord);
    // The box has room for one word per line, so each of the three lands on its own line without
    // being split.
    EXPECT_EQ(words.lineCount, 3);
    // A non-breaking space keeps a grouped number together: the line breaks before it.
    settings.box = {260, 400};
    TextLayoutResult number = TextLayout::Layout("Gold 1\u00A0234\u00A0567", settings);
    ASSERT_GT(number.carets.size(), 5u);
    // Carets count from zero: "Gold " takes 0 to 4, so caret 5 stands before the 1. Lines count
    // from zero too, so 1 is the second line.
    EXPECT_EQ(number.carets[5].line, 1);
    EXPECT_EQ(number.lineCount, 2);
}

TEST_F(TextLayoutTest, AClosingMarkNeverStartsALineOfJapanese) {
    TextSettings settings;
    settings.pixelSize = 40;
    settings.box = {1000, 400};
    // The width of one character is measured first, so the box below suits whatever font is in
    // use.
    const float advance = TextLayout::Layout("あ", settings).width;
    // Five ideographs fit, the exclamation mark after them does not: the last ideograph goes with it.
    settings.box = {advance * 5.5f, 400};
    TextLayoutResult result = TextLayout::Layout("あいうえお！", settings);
    ASSERT_EQ(result.carets.size(), 7u);
    EXPECT_EQ(result.lineCount, 2);
    // Six characters would need about 6 advances and the box holds 5.5. Breaking just before the
    // mark would leave it at the start of a line, so the break moves back one character: caret 3
    // stays on the first line, while carets 4 and 5 go to the second.
    EXPECT_EQ(result.carets[3].line, 0);
    EXPECT_EQ(result.carets[4].line, 1);
    EXPECT_EQ(result.carets[5].line, 1);
}

// Where a line of Japanese may break: a katakana word stays whole, small kana and closing marks never start a
// line, an opening bracket never ends one.
TEST_F(TextLayoutTest, JapaneseLinesBreakOnlyWhereTheRulesAllow) {
    TextSettings settings;
    settings.pixelSize = 40;
    settings.box = {1000, 400};
    const float advance = TextLayout::Layout("あ", settings).width;
    struct Case {
        const char* text;
        float widthInChars;
        int firstOfLine2; // index of the first character on the second line
    };
    const Case cases[] = {
        {"倉庫をアップグレード", 7.5f, 3}, // the break comes before the katakana word, not inside it
        {"あいうえおっか", 5.5f, 4},       // the small っ takes the ideograph before it along
        {"あいうえ「か」", 5.5f, 4},       // the opening bracket goes down with what it opens
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        settings.box = {advance * c.widthInChars, 400};
        TextLayoutResult result = TextLayout::Layout(c.text, settings);
        EXPECT_EQ(result.lineCount, 2);
        EXPECT_FALSE(result.brokeWord);
        ASSERT_GT(result.carets.size(), static_cast<size_t>(c.firstOfLine2));
        EXPECT_EQ(result.carets[c.firstOfLine2 - 1].line, 0);
        EXPECT_EQ(result.carets[c.firstOfLine2].line, 1);
    }
    // A katakana word longer than the line has to be split, and says so.
    settings.box = {advance * 4.5f, 400};
    EXPECT_TRUE(TextLayout::Layout("アップグレード", settings).brokeWord);
}

// A label never shows a word split over two lines ("Улучшит/ь", "アップグ/レード", "Verbetere/n"): it shrinks
// until its longest word fits, below its smallest best-fit size if it must.
TEST_F(TextLayoutTest, ALabelShrinksRatherThanSplitAWord) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt =
        MakeRect("label", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 120});
    Text& label = rt.gameObject().AddComponent<Text>();
    for (const bool bestFit : {false, true}) {
        for (const char* word : {"Улучшить", "アップグレード", "Verbeteren"}) {
            SCOPED_TRACE(std::string(word) + (bestFit ? " best fit" : ""));
            label.SetFontSize(60);
            label.SetResizeTextForBestFit(bestFit);
            label.SetResizeTextMinSize(50);
            label.SetResizeTextMaxSize(60);
            label.SetText(word);
            EXPECT_FALSE(label.layout().brokeWord);
            EXPECT_EQ(label.layout().lineCount, 1);
            EXPECT_LT(label.shownFontSize(), 50);
            EXPECT_LE(label.layout().width * label.unitsPerPixel(), 200.5f);
        }
    }
}

TEST_F(TextLayoutTest, ALongTranslationShrinksToFitItsLabel) {
    Canvas& canvas = MakeCanvas();
    RectTransform& rt =
        MakeRect("label", canvas.transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 100});
    Text& label = rt.gameObject().AddComponent<Text>();
    label.SetFontSize(60);
    label.SetResizeTextForBestFit(true);
    label.SetResizeTextMinSize(10);
    label.SetResizeTextMaxSize(60);
    label.SetText("OK");
    // No frame runs between setting the text and reading the size, so the getter has to reflect
    // the new text by itself. Short text stays at the maximum size.
    EXPECT_EQ(label.shownFontSize(), 60);
    label.SetText("Geschwindigkeitsbegrenzung überschritten");
    float shrunk = label.shownFontSize();
    EXPECT_LT(shrunk, 40);
    EXPECT_TRUE(label.layout().fits);
    // The layout's height is in pixels; unitsPerPixel turns it into canvas units, in which the
    // label is 100 high.
    EXPECT_LE(label.layout().height * label.unitsPerPixel(), 100.5f);

    // Rendered at the canvas's pixel size: half the screen, half the pixels, the same layout in units.
    Screen::SetResolution(540, 960);
    Canvas::ForceUpdateCanvases();
    // Fitting is done again on the smaller pixel grid, so the size in units may differ slightly
    // from the first result.
    EXPECT_NEAR(label.shownFontSize(), shrunk, 2.0f);
    // The canvas is scaled by 540 / 1080 = 0.5, so one screen pixel spans 1 / 0.5 = 2 units.
    EXPECT_FLOAT_EQ(label.unitsPerPixel(), 2.0f);
}
