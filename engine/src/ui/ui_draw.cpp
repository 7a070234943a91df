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
    // Takes the largest centred square: a rectangle of 100 by 60 becomes 60 by 60, moved 20 to the
    // right.
    float side = std::min(r.width, r.height);
    r = {r.x + (r.width - side) * 0.5f, r.y + (r.height - side) * 0.5f, side, side};
  }
  Color c = Mul(img.color, n.tint);
  float radius = img.cornerRadius * n.pixelScale;
  // Icons under a moderate scale reuse the image of their unscaled size.
  float k = std::fabs(n.s.y);
  float rasterScale = (k >= 0.5f && k <= 2.0f) ? k : 1.0f;
  if (img.type == Image::Type::Filled) {
    SpriteFill fill;
    fill.method = static_cast<int>(img.fillMethod);
    fill.origin = img.fillOrigin;
    // A NaN or infinite amount, such as a ratio divided by zero, is drawn as an empty fill.
    fill.amount = std::isfinite(img.fillAmount) ? img.fillAmount : 0;
    fill.clockwise = img.fillClockwise;
    ctx.Sprite(img.sprite, r, c, radius, &fill, 0, rasterScale);
  } else {
    ctx.Sprite(img.sprite, r, c, radius, nullptr, img.rotation, rasterScale);
  }
}

// Returns the layout kept in the label's cache and rebuilds it only when one of the inputs
// compared below has changed. A new input to the layout must be added both to the comparison and
// to the copies, or changing it would keep showing the old result. The reference is into the
// cache, so the next rebuild for the same label overwrites what it refers to.
const TextLayout& Layout(const Text& t, int px, float maxW, float maxH) {
  TextLayoutCache& c = t.layoutCache();
  // The minimum shrinks or grows with px: fontSize 40, px 60 and minFontSize 20 give 30. A font
  // size below 1 counts as 1, which avoids dividing by zero.
  int minPx =
      std::max(4, static_cast<int>(std::lround(t.minFontSize * static_cast<float>(px) / std::max(1.0f, t.fontSize))));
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
      // Rounding down takes off at least one pixel each time, so the loop ends: 40 goes to 36,
      // then 33. The last step stops exactly at minPx even if the text still does not fit.
      size = std::max(minPx, static_cast<int>(std::floor(static_cast<float>(size) * 0.92f)));
      c.layout = LayoutText(runs, size, maxW, t.wrap, t.lineSpacing);
    }
  }
  return c.layout;
}

// Calls f(piece, x, y) for every piece at its window position (top-left).
template <class F>
void PlacePieces(const Text& t, const TextLayout& l, const Rect& r, F&& f) {
  // Relies on the alignment values running row by row from the top left: 5 gives column 2 and row
  // 1, right and middle.
  int col = static_cast<int>(t.alignment) % 3;  // 0 left, 1 centre, 2 right
  int row = static_cast<int>(t.alignment) / 3;  // 0 top, 1 middle, 2 bottom
  float y = row == 0 ? r.y : row == 1 ? r.y + (r.height - l.height) * 0.5f : r.yMax() - l.height;
  for (const TextLine& line : l.lines) {
    float x = col == 0 ? r.x : col == 1 ? r.x + (r.width - line.width) * 0.5f : r.xMax() - line.width;
    for (const TextPiece& p : line.pieces) f(p, x + p.x, y);
    y += l.lineHeight;
  }
}

// Where a label is laid out: glyphs at the size of the unscaled label
// (under a moderate node scale), placed in the unscaled rectangle around the
// drawn one's centre and mapped out by the scale k.
struct LabelFrame {
  int px = 0;
  Rect rect;
  float k = 1;
  Vec2 centre;
  Vec2 Map(Vec2 p) const { return centre + (p - centre) * k; }
};

// Divides the node's scale back out, so the glyph size holds still while a button eases its press.
// Font size 30 on a canvas scale of 2 under a node scale of 0.9 has a pixelScale of 1.8, and px is
// 54 / 0.9 = 60. Outside 0.5 to 2, k is 1 and the scale goes into px instead.
LabelFrame FrameOf(const Text& t, const UiNode& n) {
  LabelFrame f;
  float k = std::fabs(n.s.y);
  f.k = (k >= 0.5f && k <= 2.0f) ? k : 1.0f;
  f.centre = n.screenRect.center();
  f.rect = {f.centre.x - n.screenRect.width / f.k * 0.5f, f.centre.y - n.screenRect.height / f.k * 0.5f,
            n.screenRect.width / f.k, n.screenRect.height / f.k};
  f.px = static_cast<int>(std::lround(t.fontSize * n.pixelScale / f.k));
  return f;
}

void DrawLabel(DrawContext& ctx, const Text& t, const UiNode& n) {
  if (t.text.empty()) return;
  LabelFrame f = FrameOf(t, n);
  // FindLinkAt has the same limit, so a label too small to draw has no links to hit either.
  if (f.px < 2) return;
  const TextLayout& l = Layout(t, f.px, f.rect.width, f.rect.height);
  Color tint = n.tint;
  float unit = n.pixelScale / f.k;  // pixels per canvas unit at the glyph size
  float outline = t.outlineWidth * unit;
  // The shadow offset has y up while window pixels run down, hence the minus sign.
  Vec2 shadowPx{t.shadowOffset.x * unit, -t.shadowOffset.y * unit};
  // The diagonals use 0.7 on both axes, a length of about 0.99, so the rim is about as thick there
  // as at the sides.
  static constexpr float kDirs[8][2] = {{1, 0},       {-1, 0},       {0, 1},        {0, -1},
                                        {0.7f, 0.7f}, {-0.7f, 0.7f}, {0.7f, -0.7f}, {-0.7f, -0.7f}};

  // Shadow, then outline, then face, each for the whole label, so the rim of one glyph never
  // covers the face of its neighbour.
  for (int pass = 0; pass < 3; ++pass) {
    if (pass == 0 && !t.shadow) continue;
    if (pass == 1 && outline < 0.5f) continue;
    PlacePieces(t, l, f.rect, [&](const TextPiece& p, float x, float y) {
      Color c = Mul(p.color, tint);
      if (p.sprite >= 0) {
        // An inline sprite is a square as high as the ascent, centred in its piece and line. It
        // has a black shadow, no outline, and takes only the alpha of the text colour.
        float side = l.ascent;
        Vec2 at = f.Map({x + (p.width - side) * 0.5f + (pass == 0 ? shadowPx.x : 0),
                         y + (l.lineHeight - side) * 0.5f + (pass == 0 ? shadowPx.y : 0)});
        Rect ir{at.x, at.y, side * f.k, side * f.k};
        const char* name = RichTextSpriteName(p.sprite);
        if (pass == 2)
          ctx.Sprite(name, ir, Color{1, 1, 1, c.a}, 0, nullptr, 0, f.k);
        else if (pass == 0)
          ctx.Sprite(name, ir, Color{0, 0, 0, t.shadowColor.a * c.a}, 0, nullptr, 0, f.k);
        return;
      }
      if (pass == 0) {
        Color sc = t.shadowColor;
        sc.a *= c.a;
        ctx.TextRun(p.text, p.face, l.px, f.Map({x + shadowPx.x, y + shadowPx.y}), sc, f.k);
      } else if (pass == 1) {
        Color oc = t.outlineColor;
        oc.a *= c.a;
        for (auto& d : kDirs)
          ctx.TextRun(p.text, p.face, l.px, f.Map({x + d[0] * outline, y + d[1] * outline}), oc, f.k);
      } else {
        ctx.TextRun(p.text, p.face, l.px, f.Map({x, y}), c, f.k);
      }
    });
  }
}

}  // namespace

void UiSystem::Draw(DrawContext& ctx) {
  Layout();
  int clip = -1;
  for (const UiNode& n : nodes_) {
    // The loop starts from -1 without setting a clip, so the context must come in unclipped; the
    // reset after the loop leaves it that way.
    if (n.clip != clip) {
      clip = n.clip;
      ctx.SetClip(clip >= 0 ? &clips_[static_cast<size_t>(clip)] : nullptr);
    }
    for (auto& c : n.object->components()) {
      // Checking the component alone is enough, as inactive objects never become nodes.
      if (!c->enabled()) continue;
      if (auto* img = dynamic_cast<const Image*>(c.get()))
        DrawImage(ctx, *img, n);
      else if (auto* txt = dynamic_cast<const Text*>(c.get()))
        DrawLabel(ctx, *txt, n);
    }
  }
  ctx.SetClip(nullptr);
}

// Repeats the frame, layout and placement of DrawLabel, so links are tested where their glyphs are
// drawn. It uses the nodes of the last layout and returns an empty string if the label is not
// among them.
std::string Text::FindLinkAt(Vec2 p) const {
  auto* ui = Engine::Current() ? Engine::Get().FindService<UiSystem>() : nullptr;
  if (!ui || !isActiveAndEnabled() || text.empty()) return {};
  const UiNode* n = ui->NodeOf(gameObject());
  if (!n) return {};
  LabelFrame f = FrameOf(*this, *n);
  if (f.px < 2) return {};
  const TextLayout& l = Layout(*this, f.px, f.rect.width, f.rect.height);
  std::string found;
  PlacePieces(*this, l, f.rect, [&](const TextPiece& piece, float x, float y) {
    // The right and bottom edges are left out of the test below, so a point on the border of two
    // pieces belongs to one of them.
    Vec2 a = f.Map({x, y}), b = f.Map({x + piece.width, y + l.lineHeight});
    if (!piece.link.empty() && p.x >= a.x && p.x < b.x && p.y >= a.y && p.y < b.y) found = piece.link;
  });
  return found;
}

}  // namespace engine
