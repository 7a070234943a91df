// Drawing the canvases: images and labels of the laid-out nodes, in
// hierarchy order, clipped by scrolling lists.
#include <algorithm>
#include <cmath>

#include "engine/engine.h"
#include "engine/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "render/draw_context.h"
#include "text/text_layout_cache.h"
#include "ui_system.h"

namespace engine {
namespace {

Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

void DrawImage(DrawContext& ctx, const Image& img, const UiNode& n) {
  Rect r = n.screenRect;
  if (img.preserveAspect && r.width != r.height) {
    float side = std::min(r.width, r.height);
    r = {r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side};
  }
  Color c = Mul(img.color, n.tint);
  float radius = img.cornerRadius * n.pixelScale;
  if (img.type == Image::Type::Filled) {
    SpriteFill fill;
    fill.method = static_cast<int>(img.fillMethod);
    fill.origin = img.fillOrigin;
    fill.amount = std::isfinite(img.fillAmount) ? img.fillAmount : 0;
    fill.clockwise = img.fillClockwise;
    ctx.Sprite(img.sprite, r, c, radius, &fill);
  } else {
    ctx.Sprite(img.sprite, r, c, radius, nullptr, img.rotation);
  }
}

const TextLayout& Layout(const Text& t, int px, float maxW, float maxH) {
  TextLayoutCache& c = t.layoutCache();
  int minPx = std::max(4, static_cast<int>(std::lround(t.minFontSize * static_cast<float>(px) / std::max(1.0f, t.fontSize))));
  if (c.px == px && c.maxWidth == maxW && c.maxHeight == maxH && c.text == t.text && c.wrap == t.wrap &&
      c.rich == t.richText && c.bold == t.bold && c.color == t.color && c.lineSpacing == t.lineSpacing &&
      c.autoSize == t.autoSize && c.minPx == minPx)
    return c.layout;
  c.text = t.text;
  c.px = px;
  c.maxWidth = maxW;
  c.maxHeight = maxH;
  c.wrap = t.wrap;
  c.rich = t.richText;
  c.bold = t.bold;
  c.color = t.color;
  c.lineSpacing = t.lineSpacing;
  c.autoSize = t.autoSize;
  c.minPx = minPx;
  std::vector<TextRun> runs =
      t.richText ? ParseRichText(t.text, t.color, t.bold) : std::vector<TextRun>{{t.text, t.color, t.bold, -1}};
  c.layout = LayoutText(runs, px, maxW, t.wrap, t.lineSpacing);
  if (t.autoSize) {
    // Shrink in steps until it fits or reaches the minimum size.
    int size = px;
    while (size > minPx && (c.layout.width > maxW + 0.5f || c.layout.height > maxH + 0.5f)) {
      size = std::max(minPx, static_cast<int>(std::floor(static_cast<float>(size) * 0.92f)));
      c.layout = LayoutText(runs, size, maxW, t.wrap, t.lineSpacing);
    }
  }
  return c.layout;
}

// Calls f(piece, x, y) for every piece at its window position (top-left).
template <class F>
void PlacePieces(const Text& t, const TextLayout& l, const Rect& r, F&& f) {
  int col = static_cast<int>(t.alignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(t.alignment) / 3;  // 0 top, 1 middle, 2 bottom
  float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - l.height) * 0.5f : r.yMax() - l.height;
  for (const TextLine& line : l.lines) {
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - line.width) * 0.5f : r.xMax() - line.width;
    for (const TextPiece& p : line.pieces) f(p, x + p.x, y);
    y += l.lineHeight;
  }
}

int PixelSize(const Text& t, const UiNode& n) { return static_cast<int>(std::lround(t.fontSize * n.pixelScale)); }

void DrawLabel(DrawContext& ctx, const Text& t, const UiNode& n) {
  if (t.text.empty()) return;
  Rect r = n.screenRect;
  int px = PixelSize(t, n);
  if (px < 2) return;
  const TextLayout& l = Layout(t, px, r.width, r.height);
  Color tint = n.tint;
  float outline = t.outlineWidth * n.pixelScale;
  Vec2 shadowPx{t.shadowOffset.x * n.pixelScale, -t.shadowOffset.y * n.pixelScale};
  static constexpr float kDirs[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};

  for (int pass = 0; pass < 3; ++pass) {
    if (pass == 0 && !t.shadow) continue;
    if (pass == 1 && outline < 0.5f) continue;
    PlacePieces(t, l, r, [&](const TextPiece& p, float x, float y) {
      Color c = Mul(p.color, tint);
      if (p.sprite >= 0) {
        float side = l.ascent;
        Rect ir{x + (p.width - side) * 0.5f, y + (l.lineHeight - side) * 0.5f, side, side};
        const char* name = RichTextSpriteName(p.sprite);
        if (pass == 2) ctx.Sprite(name, ir, Color{1, 1, 1, c.a});
        else if (pass == 0) ctx.Sprite(name, {ir.x + shadowPx.x, ir.y + shadowPx.y, ir.width, ir.height}, Color{0, 0, 0, t.shadowColor.a * c.a});
        return;
      }
      Vec2 at{x, y};
      if (pass == 0) {
        Color sc = t.shadowColor;
        sc.a *= c.a;
        ctx.TextRun(p.text, p.face, l.px, at + shadowPx, sc);
      } else if (pass == 1) {
        Color oc = t.outlineColor;
        oc.a *= c.a;
        for (auto& d : kDirs) ctx.TextRun(p.text, p.face, l.px, {at.x + d[0] * outline, at.y + d[1] * outline}, oc);
      } else {
        ctx.TextRun(p.text, p.face, l.px, at, c);
      }
    });
  }
}

}  // namespace

void UiSystem::Draw(DrawContext& ctx) {
  Layout();
  int clip = -1;
  for (const UiNode& n : nodes_) {
    if (n.clip != clip) {
      clip = n.clip;
      ctx.SetClip(clip >= 0 ? &clips_[static_cast<size_t>(clip)] : nullptr);
    }
    for (auto& c : n.object->components()) {
      if (!c->enabled()) continue;
      if (auto* img = dynamic_cast<const Image*>(c.get())) DrawImage(ctx, *img, n);
      else if (auto* txt = dynamic_cast<const Text*>(c.get())) DrawLabel(ctx, *txt, n);
    }
  }
  ctx.SetClip(nullptr);
}

std::string Text::FindLinkAt(Vec2 p) const {
  auto* ui = Engine::Current() ? Engine::Get().FindService<UiSystem>() : nullptr;
  if (!ui || !isActiveAndEnabled() || text.empty()) return {};
  const UiNode* n = ui->NodeOf(gameObject());
  if (!n) return {};
  int px = PixelSize(*this, *n);
  if (px < 2) return {};
  const TextLayout& l = Layout(*this, px, n->screenRect.width, n->screenRect.height);
  std::string found;
  PlacePieces(*this, l, n->screenRect, [&](const TextPiece& piece, float x, float y) {
    if (!piece.link.empty() && p.x >= x && p.x < x + piece.width && p.y >= y && p.y < y + l.lineHeight)
      found = piece.link;
  });
  return found;
}

}  // namespace engine
