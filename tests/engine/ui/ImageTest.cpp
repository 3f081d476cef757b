/*
 * Draws images into a recorder instead of onto a screen and checks the triangles that come out:
 * their area, centre, texture coordinates, colour and sprite. The recorder unrolls indexed meshes
 * into plain triangles and derives area and centroid from them, so the checks do not depend on how
 * an image splits its shape.
 */
#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/RenderContext.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

using namespace engine;

namespace {

// Keeps the triangles drawn, in world units.
class MeshRecorder final : public RenderContext {
public:
    std::vector<Vertex> triangles;  // three per triangle
    const Sprite* sprite = nullptr;

    void DrawMesh(const Vertex* vertices, int, const int* indices, int indexCount, const Sprite* s) override {
        // Unrolling the indices makes each run of three entries one triangle, with shared corners
        // repeated. Successive draws add up, so a separate measurement needs a new recorder.
        for (int i = 0; i < indexCount; ++i) triangles.push_back(vertices[indices[i]]);
        sprite = s;
    }
    void DrawText(std::string_view, const TextStyle&, const Affine2&, const Rect&, Color) override {}
    Vec2 MeasureText(std::string_view, const TextStyle&) override { return {}; }
    void PushClip(const Rect&) override {}
    void PopClip() override {}

    float Area() const {
        float sum = 0;
        // Written as i + 2 < size because size() is unsigned: size() - 2 would wrap round on an
        // empty list.
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            Vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
            // Half the cross product of two edges is the area; abs makes the winding irrelevant.
            sum += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
        }
        return sum;
    }
    Vec2 Centroid() const {
        Vec2 sum{};
        float area = 0;
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            Vec2 a = triangles[i].position, b = triangles[i + 1].position, c = triangles[i + 2].position;
            float t = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
            // The mean of the three corners is a triangle's centre. Weighting it by area keeps the
            // result the same however the shape is split.
            sum += (a + b + c) * (t / 3);
            area += t;
        }
        // With nothing drawn the area is 0, and the origin is returned instead of dividing by it;
        // the "empty" case expects that.
        return area > 0 ? sum / area : Vec2{};
    }
};

struct ImageTest : ui_test::UiFixture {};

TEST_F(ImageTest, FillCutsTheRectangleAndTheTextureAlongTheChosenShape) {
    struct Case {
        const char* name;
        Image::FillMethod method;
        int origin;
        bool clockwise;
        float amount;
        float areaShare;  // of the 200 x 100 rectangle
        Vec2 centroid;    // of the drawn part
    };
    using M = Image::FillMethod;
    // The radial eighth from the bottom is the triangle (0, 0), (0, -50), (100, -50): 2500 of
    // 20000 square units, centred at (33.3, -33.3). An eighth therefore reaches the corner of this
    // 2:1 rectangle, which a true 45 degree angle would not.
    const Case cases[] = {
        {"full", M::Horizontal, 0, true, 1, 1, {0, 0}},
        {"half from the left", M::Horizontal, 0, true, 0.5f, 0.5f, {-50, 0}},
        {"half from the right", M::Horizontal, 1, true, 0.5f, 0.5f, {50, 0}},
        {"quarter from the top", M::Vertical, 1, true, 0.25f, 0.25f, {0, 37.5f}},
        {"radial quarter from the top, clockwise", M::Radial360, 2, true, 0.25f, 0.25f, {50, 25}},
        {"radial eighth from the bottom, counter-clockwise",
         M::Radial360,
         0,
         false,
         0.125f,
         0.125f,
         {100.f / 3, -100.f / 3}},
        {"radial five eighths from the left", M::Radial360, 3, true, 0.625f, 0.625f, {-1, -1}},
        {"empty", M::Radial360, 0, true, 0, 0, {0, 0}},
    };
    Node* n = canvas->CreateChild("Image");
    n->SetSizeDelta({200, 100});
    auto* image = n->AddComponent<Image>(Sprite::FromPixels(2, 2, std::vector<std::uint32_t>(4, 0xffffffffu)));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        image->fillMethod = c.method;
        image->fillOrigin = c.origin;
        image->fillClockwise = c.clockwise;
        image->fillAmount = c.amount;
        MeshRecorder rec;
        image->Draw(rec, 1);
        EXPECT_NEAR(rec.Area(), c.areaShare * 200 * 100, 0.5f);
        // A centroid x of -1 marks a case whose centre is not checked, as for the five eighths.
        if (c.centroid.x != -1) {
            EXPECT_NEAR(rec.Centroid().x, c.centroid.x, 0.5f);
            EXPECT_NEAR(rec.Centroid().y, c.centroid.y, 0.5f);
        }
        // Texture coordinates follow position linearly, with v running downwards: the top left
        // corner (-100, 50) gives (0, 0) and the bottom right (100, -50) gives (1, 1).
        for (const Vertex& v : rec.triangles) {  // the texture is cut with the shape, never squeezed
            EXPECT_NEAR(v.uv.x, (v.position.x + 100) / 200, 1e-4f);
            EXPECT_NEAR(v.uv.y, 1 - (v.position.y + 50) / 100, 1e-4f);
        }
    }
}

TEST_F(ImageTest, PreserveAspectFitsTheSpriteAndColourCarriesOpacity) {
    Node* n = canvas->CreateChild("Image");
    n->SetSizeDelta({400, 400});
    n->SetLocalPosition({100, 0});
    auto* image =
        n->AddComponent<Image>(Sprite::FromPixels(100, 50, std::vector<std::uint32_t>(5000, 0)), Color(1, 0, 0, 0.8f));
    image->preserveAspect = true;
    MeshRecorder rec;
    image->Draw(rec, 0.5f);
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    for (const Vertex& v : rec.triangles) {
        minX = std::min(minX, v.position.x);
        maxX = std::max(maxX, v.position.x);
        minY = std::min(minY, v.position.y);
        maxY = std::max(maxY, v.position.y);
        EXPECT_FLOAT_EQ(v.color.a, 0.4f);
    }
    // A 100 x 50 sprite fits into 400 x 400 at scale 4, as 400 x 200. Centred on x = 100, that
    // spans -100 to 300 across and -100 to 100 up. The alpha above is the colour's 0.8 times the
    // draw opacity of 0.5.
    EXPECT_FLOAT_EQ(minX, -100);
    EXPECT_FLOAT_EQ(maxX, 300);
    EXPECT_FLOAT_EQ(minY, -100);
    EXPECT_FLOAT_EQ(maxY, 100);
    EXPECT_EQ(rec.sprite, image->sprite.get());
}

}  // namespace
