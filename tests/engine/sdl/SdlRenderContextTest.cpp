/*
 * Draws through the SDL renderer on a headless screen and reads pixels back, covering
 * letterboxing, clips, sprites, blending, baked quads and text. Frame owns one platform and
 * therefore one renderer: each Render call draws a complete frame, and later calls on the same
 * object meet the caches and counters left by earlier ones. Tests of caching rely on that, and
 * others make a new Frame for each case to start clean. Drawing uses canvas units with the origin
 * in the middle and y up, while readback uses pixels from the top left.
 */
#include <fstream>

#include <gtest/gtest.h>

#include "common/RenderTestSupport.h"
#include "common/TempDataFolder.h"
#include "engine/Log.h"
#include "engine/headless/HeadlessPlatform.h"
#include "engine/sdl/SdlRenderContext.h"

using namespace engine;
using namespace render_test;

namespace {

constexpr unsigned CLEAR = 0x204060;
// The bars have a colour of their own, so a probe can tell them from the cleared canvas.
const unsigned LETTERBOX = 0x05060f;

// Draws a rectangle turned about its centre. The corners go bottom-left, top-left, top-right,
// bottom-right, and this order ties each corner to its part of the sprite. A null sprite gives a
// flat colour.
void Quad(RenderContext& context, Vec2 centre, Vec2 size, Color color, const Sprite* sprite = nullptr,
          float degrees = 0, Vec2 uvMin = {0, 0}, Vec2 uvMax = {1, 1}) {
    const Affine2 m = Affine2::TRS(centre, degrees, {1, 1});
    const Vec2 h = size * 0.5f;
    const Vec2 corners[4] = {m.Apply({-h.x, -h.y}), m.Apply({-h.x, h.y}), m.Apply({h.x, h.y}), m.Apply({h.x, -h.y})};
    context.DrawQuad(corners, sprite, uvMin, uvMax, color);
}

// 8 x 8 texels in four opaque quadrants: red top-left, green top-right, blue bottom-left,
// white bottom-right.
SpritePtr Quadrants() {
    // Colours are packed as 0xRRGGBBAA, with row 0 at the top of the image.
    std::vector<std::uint32_t> pixels(64);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            static constexpr std::uint32_t COLOURS[4] = {0xff0000ffu, 0x00ff00ffu, 0x0000ffffu, 0xffffffffu};
            // The lower half adds 2 and the right half adds 1: x 5, y 2 gives index 1, green. Four
            // different colours let a probe recognise a turn, a mirror or a cut.
            pixels[static_cast<std::size_t>(y * 8 + x)] = COLOURS[(y >= 4 ? 2 : 0) + (x >= 4 ? 1 : 0)];
        }
    }
    return Sprite::FromPixels(8, 8, std::move(pixels));
}

// One frame drawn by `draw` on a headless screen of the given size.
struct Frame {
    // Takes the renderer settings too, so a test can shrink a cache before the renderer exists.
    explicit Frame(Vec2 screen, SdlRenderSettings settings = {})
        : platform(HeadlessConfig{screen, 1.0 / 60, settings}) {}
    template <class Draw>
    void Render(Draw draw) {
        RenderContext* context = platform.BeginFrame(Color::Hex(CLEAR), true);
        // A fatal assertion returns from Render only, which is also why Render must be void. The
        // caller goes on, but neither the drawing nor EndFrame runs.
        ASSERT_NE(context, nullptr);
        draw(*context);
        platform.EndFrame();
    }
    // Reads the last finished frame as 0xRRGGBB, the form of the expected colours.
    unsigned At(int x, int y) const { return platform.PixelAt(x, y); }
    BrightBox Bright(int x0, int y0, int x1, int y1) const {
        return FindBright([this](int x, int y) { return At(x, y); }, x0, y0, x1, y1);
    }
    HeadlessPlatform platform;
};

}  // namespace

TEST(SdlRenderContext, LetterboxesTheCanvasIntoAnyScreen) {
    struct Case {
        Vec2 screen;
        int barX, barY;        // a pixel in a letterbox bar (-1: no bars)
        int cornerX, cornerY;  // a pixel just inside the canvas's top-left corner
    };
    // The canvas keeps its 1080 : 1920 shape. On a 1000 x 1000 screen it is 1000 x 9 / 16 = 562.5
    // wide, leaving (1000 - 562.5) / 2 = 218.75 on each side, so column 222 is just inside. On 540
    // x 1200 the bars are above and below, (1200 - 960) / 2 = 120 rows each.
    const Case cases[] = {
        {{1000, 1000}, 100, 500, 222, 3},  // canvas 562.5 wide, starting at x 218.75
        {{540, 1200}, 270, 60, 2, 123},    // canvas 540 x 960, starting at y 120
        {{1080, 1920}, -1, -1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        Frame frame(c.screen);
        frame.Render([](RenderContext& context) {
            Quad(context, {0, 0}, {100, 100}, Color::Hex(0x00ff00));
            // Far larger than the canvas: must not spill into the bars.
            Quad(context, {-1000, 1500}, {1200, 1200}, Color::Hex(0xff0000));
        });
        // The canvas is centred, so the middle of the screen is its origin whatever the bars.
        const int cx = static_cast<int>(c.screen.x / 2), cy = static_cast<int>(c.screen.y / 2);
        EXPECT_PRED2(Near, frame.At(cx, cy), 0x00ff00u);
        EXPECT_PRED2(Near, frame.At(c.cornerX, c.cornerY), 0xff0000u);
        if (c.barX >= 0) {
            EXPECT_PRED2(Near, frame.At(c.barX, c.barY), LETTERBOX);
        }
    }
}

TEST(SdlRenderContext, ClipsNestAndRestore) {
    Frame frame({1080, 1920});
    frame.Render([](RenderContext& context) {
        // Clips are given as the lower-left corner and the size, here -200 to 200 on both axes.
        context.PushClip({-200, -200, 400, 400});
        Quad(context, {0, 0}, {1000, 1000}, Color::Hex(0xff0000));
        context.PushClip({0, 0, 400, 400});  // intersects to the top-right quarter
        Quad(context, {0, 0}, {1000, 1000}, Color::Hex(0x0000ff));
        context.PushClip({500, 500, 50, 50});  // disjoint: nothing at all
        // This white quad covers the probed points, so an empty clip that was treated as no clip
        // would paint over the results below.
        Quad(context, {0, 0}, {2000, 2000}, Color::Hex(0xffffff));
        context.PopClip();
        context.PopClip();
        // Three pushes need three pops. The green quad lies outside each of the clips and appears
        // only when the last one is gone.
        context.PopClip();
        Quad(context, {0, 700}, {100, 100}, Color::Hex(0x00ff00));
    });
    EXPECT_PRED2(Near, frame.At(PixelX(-100), PixelY(-100)), 0xff0000u);
    EXPECT_PRED2(Near, frame.At(PixelX(100), PixelY(100)), 0x0000ffu);
    // x 300 is inside the red quad but beyond the outer clip's right edge at 200, so the clear
    // colour must remain.
    EXPECT_PRED2(Near, frame.At(PixelX(300), PixelY(0)), CLEAR);
    EXPECT_PRED2(Near, frame.At(PixelX(0), PixelY(700)), 0x00ff00u) << "popping restores the full canvas";
}

TEST(SdlRenderContext, SpritesComeFromPixelsOrFilesAndFailuresDrawAPlaceholder) {
    // Left half opaque red, right half half-transparent white.
    auto pixels = Sprite::FromPixels(4, 1, {0xff0000ffu, 0xff0000ffu, 0xffffff80u, 0xffffff80u});
    const testing_support::TempDataFolder folder;
    const std::string svgPath = folder.path() + "/square.svg";
    // The temporary stream closes at the end of this statement, so the file is complete before it
    // is loaded.
    std::ofstream(svgPath) << "<svg xmlns='http://www.w3.org/2000/svg' width='10' height='10' viewBox='0 0 10 10'>"
                              "<rect width='10' height='10' fill='#00ff00'/></svg>";
    auto svg = Sprite::FromFile(svgPath, 64, 64);
    auto missing = Sprite::FromFile("/nonexistent/render_test.png", 32, 32);

    // Capture starts after the sprites are made, so the load failure counted below is one reported
    // while drawing.
    LogCapture log;
    Frame frame({1080, 1920});
    // The second frame must reuse what the first one made: textures are not created again and the
    // failed load is not logged again.
    for (int i = 0; i < 2; ++i) {
        frame.Render([&](RenderContext& context) {
            Quad(context, {0, 0}, {400, 100}, Color::White(), pixels.get());
            Quad(context, {0, 400}, {200, 200}, Color::White(), svg.get());
            Quad(context, {0, -400}, {200, 200}, Color::Hex(0xff0000), svg.get());  // tinted
            Quad(context, {300, 400}, {100, 100}, Color::White(), missing.get());
        });
    }
    // Four texels over 400 units are 100 wide each, so -150 and 150 fall in the middle of the
    // first and last texel, away from filtered edges.
    EXPECT_PRED2(Near, frame.At(PixelX(-150), PixelY(0)), 0xff0000u);
    // Straight alpha: white at 0x80 over the clear colour.
    const unsigned blended = ((0x20 + 0xff) / 2 << 16) | ((0x40 + 0xff) / 2 << 8) | ((0x60 + 0xff) / 2);
    // The expected value takes 0x80 as exactly one half, so the tolerance is wider here.
    EXPECT_PRED3(NearWithin, frame.At(PixelX(150), PixelY(0)), blended, 10);
    EXPECT_PRED2(Near, frame.At(PixelX(0), PixelY(400)), 0x00ff00u);
    EXPECT_PRED2(Near, frame.At(PixelX(0), PixelY(-400)), 0x000000u) << "green x red tint";
    EXPECT_PRED2(Near, frame.At(PixelX(300), PixelY(400)), 0x80848cu);
    EXPECT_EQ(log.Count("Cannot load image /nonexistent/render_test.png"), 1);
    // One texture for the pixel sprite and one for the SVG; the missing file adds none.
    EXPECT_EQ(frame.platform.renderContext()->stats().spriteTexturesCreated, 2);
}

// The renderer skips a sprite's clear margin and copies its solid middle without blending; every
// pixel must still come out as a blend would make it, for whole, cut, tinted and faded sprites.
TEST(SdlRenderContext, ClearMarginsAndSolidMiddlesDrawAsABlendWould) {
    // 40 x 40 opaque background of one-pixel columns, black and white.
    std::vector<std::uint32_t> stripes(1600);
    // The width of 40 is even, so each row starts with the same colour and alternate pixels line
    // up as columns. Neighbours differ by the full range, so a wrong blend or a shift by one pixel
    // shows at once.
    for (std::size_t i = 0; i < stripes.size(); ++i) stripes[i] = i % 2 == 0 ? 0x000000ffu : 0xffffffffu;
    const SpritePtr background = Sprite::FromPixels(40, 40, std::move(stripes));
    // 32 x 32: a clear margin of 3, a rim of 2 in half-transparent orange, a solid blue middle.
    std::vector<std::uint32_t> pixels(1024);
    // Distance to the nearest edge, 0 on the border itself.
    auto inset = [](int x, int y) { return std::min({x, y, 31 - x, 31 - y}); };
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 32; ++x) {
            const int d = inset(x, y);
            // Distances 0 to 2 are clear, 3 and 4 form the rim, and from 5 inwards the sprite is
            // solid, a middle of 22 x 22.
            pixels[static_cast<std::size_t>(y * 32 + x)] = d < 3 ? 0u : d < 5 ? 0xff800080u : 0x2040c0ffu;
        }
    }
    // The pixels are passed without being moved, because the expected colours below are computed
    // from them.
    const SpritePtr sprite = Sprite::FromPixels(32, 32, pixels);

    struct Case {
        const char* name;
        Color color;
        float uMin, uMax;  // the cut, across the sprite's width
    };
    const Case cases[] = {
        {"whole", Color::White(), 0, 1},
        {"tinted", Color::Hex(0x80ff40), 0, 1},
        {"faded", Color::White().WithAlpha(0.5f), 0, 1},
        {"cut through the middle", Color::White(), 0.25f, 0.75f},
    };
    for (const Case& c : cases) {
        Frame frame({1080, 1920});
        // The cut from 0.25 to 0.75 starts at column 8 and is 16 columns wide. That lies inside
        // the solid columns 5 to 26, so the rim and margin remain only at the top and bottom.
        const int firstColumn = static_cast<int>(c.uMin * 32), columns = static_cast<int>((c.uMax - c.uMin) * 32);
        frame.Render([&](RenderContext& context) {
            Quad(context, {0, 0}, {40, 40}, Color::White(), background.get());
            // The quad is as many units wide as the cut has texels, so each texel lands on one
            // screen pixel and can be compared exactly.
            Quad(context, {0, 0}, {static_cast<float>(columns), 32}, c.color, sprite.get(), 0, {c.uMin, 0},
                 {c.uMax, 1});
        });
        int wrong = 0;
        // Stops after three wrong pixels, so a broken blend does not flood the log with up to 1024
        // failures.
        for (int y = 0; y < 32 && wrong < 3; ++y) {
            for (int x = 0; x < columns && wrong < 3; ++x) {
                // Finds the top-left pixel of the centred quad: the whole sprite starts at column
                // 540 - 16 = 524 and row 960 - 16 = 944.
                const int screenX = 540 - columns / 2 + x, screenY = 944 + y;
                const std::uint32_t p = pixels[static_cast<std::size_t>(y * 32 + firstColumn + x)];
                // The sprite's own alpha times the tint's, so the faded case makes the solid
                // middle see-through and it can no longer be copied unblended.
                const float alpha = static_cast<float>(p & 0xffu) / 255.f * c.color.a;
                // The background is 40 wide and starts at column 520, an even number, so even
                // screen columns are black.
                const float below = screenX % 2 == 0 ? 0.f : 1.f;  // the stripe under this pixel
                // Ordinary straight-alpha blending for one channel. The rim has no blue and an
                // alpha of 128 / 255, so over a white stripe blue comes to (1 - 128 / 255) x 255 =
                // 127, and over a black one to 0.
                auto channel = [&](int shift, float tint) {
                    const float top = static_cast<float>((p >> shift) & 0xffu) / 255.f * tint;
                    return static_cast<unsigned>(std::lround((top * alpha + below * (1 - alpha)) * 255.f));
                };
                const unsigned expected =
                    (channel(24, c.color.r) << 16) | (channel(16, c.color.g) << 8) | channel(8, c.color.b);
                // A difference of 3 per channel leaves room for rounding in the renderer.
                if (!NearWithin(frame.At(screenX, screenY), expected, 3)) {
                    ++wrong;
                    ADD_FAILURE() << c.name << ": sprite pixel " << firstColumn + x << "," << y << " drew " << std::hex
                                  << frame.At(screenX, screenY) << ", a blend gives " << expected;
                }
            }
        }
    }
}

TEST(SdlRenderContext, ScaledTurnedMirroredAndCutSpritesLandWhereTheirCornersSay) {
    const SpritePtr sprite = Quadrants();
    Frame frame({1080, 1920});
    // Kept as one function so the second frame repeats exactly the same quads, which the reuse
    // check needs.
    auto draw = [&](RenderContext& c) {
        Quad(c, {-300, 600}, {200, 200}, Color::White(), sprite.get());     // scaled 25x
        Quad(c, {300, 600}, {200, 200}, Color::White(), sprite.get(), 90);  // a quarter turn anticlockwise
        Quad(c, {-300, 200}, {200, 200}, Color::White(), sprite.get(), 0, {1, 0}, {0, 1});    // mirrored
        Quad(c, {300, 200}, {100, 200}, Color::White(), sprite.get(), 0, {0, 0}, {0.5f, 1});  // left half only
        Quad(c, {0, -400}, {200, 200}, Color::White(), sprite.get(), 30);
        Quad(c, {0, -700}, {200, 200}, Color::Hex(0xff0000), nullptr, 30);  // flat, turned
        Quad(c, {-300, -700}, {8, 8}, Color::Hex(0xff0000), sprite.get());  // native size, tinted
    };
    frame.Render(draw);
    // Takes an offset from the quad's centre in canvas units, y up, so the probes below read as
    // directions.
    auto at = [&](Vec2 centre, Vec2 offset) {
        return frame.At(PixelX(centre.x + offset.x), PixelY(centre.y + offset.y));
    };
    struct Probe {
        const char* what;
        Vec2 centre, offset;
        unsigned expected;
    };
    // In a quad of 200, an offset of 50 both ways is the middle of a quadrant. For the 30 degree
    // turn, (-54.6, 14.6) is where the point (-40, 40) of the upright quad ends up. Turning (95,
    // 95) back gives x of about 130, beyond the half side of 100, so that place must be empty.
    const Probe probes[] = {
        {"scaled top-left", {-300, 600}, {-50, 50}, 0xff0000},
        {"scaled bottom-right", {-300, 600}, {50, -50}, 0xffffff},
        {"turned: top-left goes bottom-left", {300, 600}, {-50, -50}, 0xff0000},
        {"turned: top-right goes top-left", {300, 600}, {-50, 50}, 0x00ff00},
        {"turned: bottom-right goes top-right", {300, 600}, {50, 50}, 0xffffff},
        {"mirrored: top-right shows on the left", {-300, 200}, {-50, 50}, 0x00ff00},
        {"mirrored: bottom-left shows on the right", {-300, 200}, {50, -50}, 0x0000ff},
        {"cut: top", {300, 200}, {20, 50}, 0xff0000},
        {"cut: bottom", {300, 200}, {20, -50}, 0x0000ff},
        {"cut: nothing past its box", {300, 200}, {60, 50}, CLEAR},
        {"30 degrees: top-left texel", {0, -400}, {-54.6f, 14.6f}, 0xff0000},
        {"30 degrees: unrotated corner is empty", {0, -400}, {95, 95}, CLEAR},
        {"flat 30 degrees: centre", {0, -700}, {0, 0}, 0xff0000},
        {"flat 30 degrees: unrotated corner is empty", {0, -700}, {95, 95}, CLEAR},
        {"tinted: white x red", {-300, -700}, {2, -2}, 0xff0000},
        {"tinted: green x red", {-300, -700}, {2, 2}, 0x000000},
    };
    for (const Probe& p : probes) EXPECT_PRED2(Near, at(p.centre, p.offset), p.expected) << p.what;

    // A reference to the live counters, while the next line copies one number out of them. The
    // comparison after the second frame needs one of each.
    const auto& stats = frame.platform.renderContext()->stats();
    const long long baked = stats.quadsBaked;
    EXPECT_GE(baked, 4) << "scaled, turned, mirrored and 30 degree quads are baked";
    frame.Render(draw);
    EXPECT_EQ(stats.quadsBaked, baked) << "an unchanged frame reuses its baked quads";
    // Looks again after the second frame, because a reused quad must also still be drawn in its
    // place.
    EXPECT_PRED2(Near, at({300, 600}, {-50, -50}), 0xff0000u);
}

TEST(SdlRenderContext, TextCacheReusesUnchangedLabelsAndEvictsTheLeastRecent) {
    SdlRenderSettings settings;
    // Room for two labels makes the third one force an eviction.
    settings.textCacheCapacity = 2;
    Frame frame({1080, 1920}, settings);
    TextStyle style;
    const Rect box{-300, -50, 600, 100};
    // Each call is one whole frame holding the given labels.
    auto draw = [&](std::initializer_list<const char*> labels) {
        frame.Render([&](RenderContext& context) {
            for (const char* label : labels) context.DrawText(label, style, Affine2{}, box, Color::White());
        });
    };
    // A function rather than a stored value, so each check reads the counters as they are at that
    // moment.
    const auto& stats = [&]() -> const SdlRenderContext::Stats& { return frame.platform.renderContext()->stats(); };

    draw({"Score 120"});
    draw({"Score 120"});
    draw({"Score 120"});
    // Three frames of the same label: the first makes the texture and the other two find it.
    EXPECT_EQ(stats().textTexturesCreated, 1);
    EXPECT_EQ(stats().textCacheHits, 2);
    draw({"Score 121"});
    EXPECT_EQ(stats().textTexturesCreated, 2);

    draw({"a"});  // evicts "Score 120"; the cache holds "a" and "Score 121"
    // A hit, and it matters for the order: it makes "Score 121" the most recently used, leaving
    // "a" as the next to go although "a" was added later.
    draw({"Score 121"});
    EXPECT_EQ(stats().textTexturesCreated, 3);
    EXPECT_EQ(stats().textCacheSize, 2);
    draw({"Score 120"});  // evicts "a", the least recently used
    // Must be a hit. Evicting by age of insertion would have dropped this label, and the count
    // below would be 5, not 4.
    draw({"Score 121"});
    EXPECT_EQ(stats().textTexturesCreated, 4);
    // Was evicted two frames ago, so it has to be made again.
    draw({"a"});
    EXPECT_EQ(stats().textTexturesCreated, 5);
}

TEST(SdlRenderContext, TextFollowsAlignmentInsideItsBox) {
    const Rect box{-400, -200, 800, 400};  // pixels 140..940 x 760..1160
    struct Case {
        TextAlign align;
        int expectLeft, expectRight, expectTop, expectBottom;  // -1 = not checked
    };
    const Case cases[] = {
        {TextAlign::UpperLeft, 140, -1, 760, -1},
        {TextAlign::LowerRight, -1, 940, -1, 1160},
        {TextAlign::MiddleCenter, -1, -1, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.align));
        Frame frame({1080, 1920});
        TextStyle style;
        style.fontSize = 60;
        style.align = c.align;
        frame.Render([&](RenderContext& context) { context.DrawText("Hi", style, Affine2{}, box, Color::White()); });
        // The search area is larger than the box on each side, so text that strays outside is
        // still measured.
        const BrightBox b = frame.Bright(0, 600, 1080, 1320);
        // Without bright pixels the bounds below would mean nothing, so the test stops here.
        ASSERT_GT(b.count, 100);
        if (c.expectLeft >= 0) {
            // The slack covers the small gap a font leaves beside its glyphs.
            EXPECT_NEAR(b.minX, c.expectLeft, 12);
        }
        if (c.expectRight >= 0) {
            EXPECT_NEAR(b.maxX, c.expectRight, 12);
        }
        // Line height includes the font's ascent and descent: glyph tops and bottoms sit inside.
        if (c.expectTop >= 0) {
            EXPECT_NEAR(b.minY, c.expectTop, 20);
        }
        if (c.expectBottom >= 0) {
            EXPECT_NEAR(b.maxY, c.expectBottom, 24);
        }
        // The centred row has no edges to check, so the middle of the drawn text is compared with
        // the middle of the screen.
        if (c.align == TextAlign::MiddleCenter) {
            EXPECT_NEAR((b.minX + b.maxX) / 2, 540, 6);
            EXPECT_NEAR((b.minY + b.maxY) / 2, 960, 10);
        }
    }
}

TEST(SdlRenderContext, TextWrapsShrinksAndRotates) {
    const char* LONG = "Every row and column that fills up is cleared";
    TextStyle style;
    style.fontSize = 50;

    {  // Wrapped: several lines, none wider than the box.
        Frame frame({1080, 1920});
        TextStyle wrapped = style;
        wrapped.wrap = true;
        frame.Render([&](RenderContext& c) {
            c.DrawText(LONG, wrapped, Affine2{}, {-200, -300, 400, 600}, Color::White());
        });
        // Searches the full screen width, so a line that ran past the 400-unit box would be seen.
        const BrightBox b = frame.Bright(0, 500, 1080, 1420);
        EXPECT_LE(b.Width(), 400);
        EXPECT_GT(b.Height(), 2 * 50) << "three lines or more";
    }
    {  // Too wide for its box: overflows, unless shrunk to fit.
        const Rect box{-150, -30, 300, 60};
        Frame plain({1080, 1920});
        plain.Render([&](RenderContext& c) { c.DrawText(LONG, style, Affine2{}, box, Color::White()); });
        // Shows first that the text really is too wide at this size; otherwise the shrunk result
        // would prove nothing.
        EXPECT_GT(plain.Bright(0, 800, 1080, 1120).Width(), 300);

        Frame shrunk({1080, 1920});
        TextStyle fit = style;
        fit.shrinkToFit = true;
        shrunk.Render([&](RenderContext& c) { c.DrawText(LONG, fit, Affine2{}, box, Color::White()); });
        const BrightBox b = shrunk.Bright(0, 800, 1080, 1120);
        // Guards against text that fits only because almost nothing was drawn.
        EXPECT_GT(b.count, 50);
        // The box covers columns 390 to 690, with one pixel of slack at each end for smoothed
        // edges.
        EXPECT_GE(b.minX, 540 - 150 - 1);
        EXPECT_LE(b.maxX, 540 + 150 + 1);
    }
    {  // Turned a quarter: the line runs up the screen.
        Frame frame({1080, 1920});
        // A quarter turn about the origin makes the 400 x 80 box 80 wide and 400 high, still
        // centred on the screen.
        const Affine2 turned = Affine2::TRS({0, 0}, 90, {1, 1});
        frame.Render([&](RenderContext& c) {
            c.DrawText("Rotated", style, turned, {-200, -40, 400, 80}, Color::White());
        });
        const BrightBox b = frame.Bright(300, 600, 780, 1320);
        // The same line unturned would be far wider than high.
        EXPECT_GT(b.Height(), 2 * b.Width());
        EXPECT_NEAR((b.minY + b.maxY) / 2, 960, 10);
    }
}

// Each wrapped line is set on its own and placed by the alignment: every line starts at the box's
// left, ends at most at its right (a line broken at a space keeps it), or centres on it.
TEST(SdlRenderContext, WrappedLinesLineUpByTheirAlignment) {
    const Rect box{-200, -300, 400, 600};  // pixels 340..740 x 660..1260
    struct Band {
        // Starts inside out, so the first row that is added sets both bounds.
        int minX = 1 << 30, maxX = -1;
    };
    for (TextAlign align : {TextAlign::UpperLeft, TextAlign::UpperCenter, TextAlign::UpperRight}) {
        SCOPED_TRACE(static_cast<int>(align));
        Frame frame({1080, 1920});
        TextStyle style;
        style.fontSize = 50;
        style.wrap = true;
        style.align = align;
        frame.Render([&](RenderContext& c) {
            c.DrawText("Every row and column that fills up is cleared", style, Affine2{}, box, Color::White());
        });
        // Lines are the runs of rows holding bright pixels.
        std::vector<Band> bands;
        bool inBand = false;
        for (int y = 640; y < 1280; ++y) {
            // One row at a time, 40 columns beyond the box on each side so that overflow shows in
            // the bounds.
            const BrightBox row = frame.Bright(300, y, 780, y + 1);
            if (row.count == 0) {
                // A row without bright pixels ends the line, and the next bright row then opens a
                // new band. Lines are told apart only by such empty rows.
                inBand = false;
                continue;
            }
            if (!inBand) bands.emplace_back();
            inBand = true;
            // A band grows over its rows, because a single row rarely touches both the leftmost
            // and the rightmost glyph edge.
            bands.back().minX = std::min(bands.back().minX, row.minX);
            bands.back().maxX = std::max(bands.back().maxX, row.maxX);
        }
        ASSERT_GE(bands.size(), 3u);
        for (const Band& b : bands) {
            EXPECT_GE(b.minX, 340);
            EXPECT_LE(b.maxX, 741);
            if (align == TextAlign::UpperLeft) {
                EXPECT_NEAR(b.minX, 340, 8);
            }
            if (align == TextAlign::UpperCenter) {
                // A line broken at a space counts that space in its width, so the visible part
                // sits half a space left of centre. Hence the wider tolerance than for left
                // alignment.
                EXPECT_NEAR((b.minX + b.maxX) / 2, 540, 16);
            }
            if (align == TextAlign::UpperRight) {
                // Here the whole kept space lies between the last glyph and the edge, which takes
                // the widest tolerance.
                EXPECT_NEAR(b.maxX, 740, 24);
            }
        }
        if (align == TextAlign::UpperRight) {
            EXPECT_NEAR(bands.back().maxX, 740, 6) << "the last line has no space";
        }
    }
}

// A font that cannot be opened must turn rendering off without stopping the program: constructing
// the platform succeeds, and the failure appears when rendering is enabled or a frame is begun.
TEST(SdlRenderContext, MissingFontFailsWithOneClearLine) {
    SdlRenderSettings settings;
    settings.fontPath = "/nonexistent/NoSuchFont.ttf";
    HeadlessPlatform platform(HeadlessConfig{{1080, 1920}, 1.0 / 60, settings});
    std::string error;
    EXPECT_FALSE(platform.EnableRendering(error));
    // The message has to name the path, so that a user can see which setting to correct.
    EXPECT_NE(error.find("/nonexistent/NoSuchFont.ttf"), std::string::npos) << error;

    // Starts after the explicit attempt above, so only lines logged by BeginFrame are counted.
    LogCapture log;
    EXPECT_EQ(platform.BeginFrame(Color::Black(), true), nullptr);
    // A second try gives null again but must not log again; otherwise a running loop would write
    // the same line every frame.
    EXPECT_EQ(platform.BeginFrame(Color::Black(), true), nullptr);
    EXPECT_EQ(log.Count("Offscreen rendering is off"), 1);
}
