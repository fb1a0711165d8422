/*
 * Turns an image's rectangle and sprite into textured quads. PopulateQuads works out positions and
 * texture coordinates from the image type and hands them to AddQuad, which drops empty ones. A
 * sliced image without a sprite or border takes the single-quad path. Fill amount and border scale
 * are checked when set, so PopulateQuads uses them without testing again.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <stdexcept>

#include "platform/core/GameObject.h"
#include "platform/math/Mathf.h"
#include "platform/ui/RectTransform.h"

void Image::SetFillAmount(float amount) {
    fillAmount_ = Mathf::Clamp01(amount);
}

void Image::SetPixelsPerUnitMultiplier(float value) {
    // The negated comparison refuses NaN as well; the value later divides the borders, so zero
    // must not get in.
    if (!(value > 0))
        throw std::invalid_argument("Image: pixels per unit multiplier of \"" + name() +
                                    "\" must be positive");
    borderScale_ = value;
}

void Image::SetNativeSize() {
    if (!sprite_) return;
    RectTransform& rt = rectTransform();
    rt.SetAnchors(rt.anchorMin(), rt.anchorMin());
    rt.SetSizeDelta(sprite_->size());
}

void Image::AddQuad(std::vector<UiQuad>& out, glm::vec2 min, glm::vec2 max, glm::vec2 uvMin,
                    glm::vec2 uvMax) const {
    // Skips slices without area, such as the column of a missing border or a fill amount of 0.
    if (max.x <= min.x || max.y <= min.y) return;
    UiQuad q;
    q.position[0] = min;
    q.position[1] = {min.x, max.y};
    q.position[2] = max;
    q.position[3] = {max.x, min.y};
    q.uv[0] = uvMin;
    q.uv[1] = {uvMin.x, uvMax.y};
    q.uv[2] = uvMax;
    q.uv[3] = {uvMax.x, uvMin.y};
    q.color = color();
    q.texture = sprite_ ? sprite_->texture().get() : nullptr;
    out.push_back(q);
}

void Image::PopulateQuads(std::vector<UiQuad>& out) {
    Rect r = rectTransform().rect();
    glm::vec2 uv0 = sprite_ ? sprite_->UvAt({0, 0}) : glm::vec2(0.0f);
    glm::vec2 uv1 = sprite_ ? sprite_->UvAt({1, 1}) : glm::vec2(1.0f);
    glm::vec2 min = r.min(), max = r.max();

    if (type_ == Type::Sliced && sprite_ && sprite_->border() != glm::vec4(0.0f)) {
        // The border holds left, bottom, right, top in x, y, z, w; the division turns sprite
        // pixels into interface units.
        glm::vec4 border = sprite_->border() / (sprite_->pixelsPerUnit() * borderScale_);
        // Borders larger than the rectangle shrink together so the corners still meet.
        float sx = border.x + border.z > r.width ? r.width / (border.x + border.z) : 1.0f;
        // Borders of 30 and 30 in a height of 40 give 40 / 60, so each shrinks to 20.
        float sy = border.y + border.w > r.height ? r.height / (border.y + border.w) : 1.0f;
        float xs[4] = {min.x, min.x + border.x * sx, max.x - border.z * sx, max.x};
        float ys[4] = {min.y, min.y + border.y * sy, max.y - border.w * sy, max.y};
        glm::vec4 b = sprite_->border();
        glm::vec2 size = sprite_->rect().size();
        // Texture cuts keep the unshrunk pixel borders: 16 in a sprite 64 wide cuts at 0.25.
        float us[4] = {0, b.x / size.x, 1 - b.z / size.x, 1};
        float vs[4] = {0, b.y / size.y, 1 - b.w / size.y, 1};
        for (int j = 0; j < 3; ++j)
            for (int i = 0; i < 3; ++i)
                AddQuad(out, {xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, sprite_->UvAt({us[i], vs[j]}),
                        sprite_->UvAt({us[i + 1], vs[j + 1]}));
        return;
    }
    if (type_ == Type::Filled) {
        int axis = fillMethod_ == FillMethod::Horizontal ? 0 : 1;
        if (fillFromEnd_) {
            // Position and texture are cut by the same share, so the picture is cropped, not
            // squeezed.
            min[axis] = max[axis] - (max[axis] - min[axis]) * fillAmount_;
            uv0[axis] = uv1[axis] - (uv1[axis] - uv0[axis]) * fillAmount_;
        } else {
            max[axis] = min[axis] + (max[axis] - min[axis]) * fillAmount_;
            uv1[axis] = uv0[axis] + (uv1[axis] - uv0[axis]) * fillAmount_;
        }
    } else if (preserveAspect_ && sprite_) {
        glm::vec2 native = sprite_->size();
        float scale = std::min(r.width / native.x, r.height / native.y);
        glm::vec2 size = native * scale;
        // The pivot shares out the spare room: a 50x50 sprite in 200x100 scales by 2 to 100x100,
        // and pivot 0.5 moves it 50 to the right.
        min = r.min() + (r.size() - size) * rectTransform().pivot();
        max = min + size;
    }
    AddQuad(out, min, max, uv0, uv1);
}
