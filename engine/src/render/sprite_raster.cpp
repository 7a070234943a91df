/*
 * Turns a sprite name and a size into RGBA pixels by sampling signed distance functions at pixel
 * centres, where negative means inside. Sliced sprites are computed straight in pixel space over
 * the whole rectangle; the rest are layered by a Painter in a centred unit square, and Finish
 * converts the result to bytes. Layers blend in call order, so the order of Fill and Erase calls
 * shapes the picture. In the icon code min joins two shapes, max keeps their overlap, fabs(d) - t
 * makes an outline and d - t grows a shape by t.
 */
#include "sprite_raster.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>

#include "engine/math.h"

namespace engine {
namespace {

struct P {
  float x, y;
};
P operator-(P a, P b) { return {a.x - b.x, a.y - b.y}; }
float Len(P a) { return std::sqrt(a.x * a.x + a.y * a.y); }
float Dot(P a, P b) { return a.x * b.x + a.y * b.y; }

// Signed distances in unit space (the icon square is 1 x 1, y down).
float Circle(P p, P c, float r) { return Len(p - c) - r; }
// half includes the rounded corners: the box is shrunk by r, and the final subtraction grows it
// back round. With half 0.4 by 0.3 and r 0.1, a point 0.5 right of the centre gives qx 0.2 and qy
// -0.2, so the distance is 0.2 - 0.1 = 0.1. The min term supplies the negative depth inside.
float Box(P p, P c, P half, float r) {
  float qx = std::fabs(p.x - c.x) - half.x + r, qy = std::fabs(p.y - c.y) - half.y + r;
  float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
}
// Clamping h keeps the nearest point between a and b, which gives the stroke round ends. The 1e-9
// floor avoids dividing by zero when both ends coincide, and the result is then a circle.
float Segment(P p, P a, P b, float r) {
  P pa = p - a, ba = b - a;
  float h = std::clamp(Dot(pa, ba) / std::max(1e-9f, Dot(ba, ba)), 0.0f, 1.0f);
  return Len({pa.x - ba.x * h, pa.y - ba.y * h}) - r;
}
// Keeps the smallest squared distance to the edges and takes one root at the end. The sign starts
// positive and flips at each edge that a horizontal ray from p crosses, so an odd number means
// inside. Concave outlines and either winding work; v needs at least one point.
float Polygon(P p, const P* v, int n) {
  float d = Dot(p - v[0], p - v[0]);
  float s = 1;
  for (int i = 0, j = n - 1; i < n; j = i, ++i) {
    P e = v[j] - v[i], w = p - v[i];
    float h = std::clamp(Dot(w, e) / std::max(1e-9f, Dot(e, e)), 0.0f, 1.0f);
    P b{w.x - e.x * h, w.y - e.y * h};
    d = std::min(d, Dot(b, b));
    // One end is tested with >= and the other with <, so an outline passing through a corner level
    // with p is counted once there, and a horizontal edge never flips the sign.
    bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}
template <size_t N>
float Poly(P p, const std::array<P, N>& v) {
  return Polygon(p, v.data(), static_cast<int>(N));
}

using Sdf = std::function<float(P)>;

// A float RGBA canvas with premultiplied alpha that starts transparent. Shape coordinates run from
// 0 to 1 over the largest centred square: a 100 x 60 canvas has side_ 60, ox_ 20 and oy_ 0. Pixels
// beside the square are painted too if a shape reaches them.
class Painter {
 public:
  Painter(int w, int h) : w_(w), h_(h), px_(static_cast<size_t>(w) * static_cast<size_t>(h) * 4, 0.0f) {
    side_ = static_cast<float>(std::min(w, h));
    ox_ = (static_cast<float>(w) - side_) * 0.5f;
    oy_ = (static_cast<float>(h) - side_) * 0.5f;
  }
  // Paints colour where the distance is negative; soft widens the edge (units).
  void Fill(const Sdf& f, Color c, float soft = 0) { Apply(f, c, soft, false); }
  // Cuts a hole: alpha goes where the distance is negative.
  void Erase(const Sdf& f, float soft = 0) { Apply(f, Color::Clear(), soft, true); }

  SpriteImage Finish() {
    SpriteImage img{w_, h_, std::vector<uint8_t>(px_.size())};
    for (size_t i = 0; i < px_.size(); i += 4) {
      float a = px_[i + 3];
      // Divides the alpha back out, so half-covered white, stored as 0.5, becomes 255 with alpha
      // 128 and not a grey fringe. Nearly empty pixels become black instead of being divided by
      // almost nothing.
      for (int k = 0; k < 3; ++k) {
        float v = a > 1e-5f ? px_[i + static_cast<size_t>(k)] / a : 0;
        img.rgba[i + static_cast<size_t>(k)] = static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255));
      }
      img.rgba[i + 3] = static_cast<uint8_t>(std::lround(std::clamp(a, 0.0f, 1.0f) * 255));
    }
    return img;
  }
  float unitsPerPixel() const { return 1.0f / side_; }

 private:
  void Apply(const Sdf& f, Color c, float soft, bool erase) {
    const float aa = 1.0f / side_;  // one pixel, in units
    const float edge = std::max(aa, soft);
    for (int y = 0; y < h_; ++y)
      for (int x = 0; x < w_; ++x) {
        P p{(static_cast<float>(x) + 0.5f - ox_) / side_, (static_cast<float>(y) + 0.5f - oy_) / side_};
        float d = f(p);
        // Coverage is one half on the outline and ramps over the edge width: with soft 0 and side_
        // 64 it is full 1/128 inside and zero 1/128 outside.
        float cov = std::clamp(0.5f - d / edge, 0.0f, 1.0f);
        if (soft > 0) cov = cov * cov * (3 - 2 * cov);
        if (cov <= 0) continue;
        float* q = &px_[(static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)) * 4];
        if (erase) {
          // Scaling colour along with alpha keeps the pixel premultiplied, so the colour left at a
          // soft hole edge does not change.
          for (int k = 0; k < 4; ++k) q[k] *= 1 - cov;
          continue;
        }
        float a = c.a * cov;  // premultiplied "over"
        q[0] = c.r * a + q[0] * (1 - a);
        q[1] = c.g * a + q[1] * (1 - a);
        q[2] = c.b * a + q[2] * (1 - a);
        q[3] = a + q[3] * (1 - a);
      }
  }
  int w_, h_;
  std::vector<float> px_;
  float side_, ox_, oy_;
};

const Color kWhite = Color::White();

// Starts at the top, since y points down and -90 degrees gives c.y - outer, then alternates outer
// and inner points every 36 degrees.
std::array<P, 10> StarPoints(P c, float outer, float inner) {
  std::array<P, 10> v{};
  for (int i = 0; i < 10; ++i) {
    float a = (-90.0f + 36.0f * static_cast<float>(i)) * kDeg2Rad;
    float r = (i % 2 == 0) ? outer : inner;
    v[static_cast<size_t>(i)] = {c.x + std::cos(a) * r, c.y + std::sin(a) * r};
  }
  return v;
}

void Coin(Painter& p) {
  P c{0.5f, 0.5f};
  // This disc reaches down to y 1.0 while the next one ends at 0.97, so a thin darker crescent
  // stays visible below.
  p.Fill([&](P q) { return Circle(q, {0.5f, 0.53f}, 0.47f); }, Color::Rgb(0xb86e0a));  // edge below
  p.Fill([&](P q) { return Circle(q, c, 0.47f); }, Color::Rgb(0xe89b17));
  p.Fill([&](P q) { return Circle(q, c, 0.40f); }, Color::Rgb(0xffc930));
  p.Fill([&](P q) { return std::fabs(Circle(q, c, 0.33f)) - 0.018f; }, Color::Rgb(0xf0a61c));
  // The darker star lies 0.015 lower and is grown a little more, so it shows as a shadow around
  // the light one.
  auto star = StarPoints({0.5f, 0.52f}, 0.2f, 0.085f);
  p.Fill([&](P q) { return Poly(q, star) - 0.01f; }, Color::Rgb(0xe8961a));
  auto star2 = StarPoints({0.5f, 0.505f}, 0.2f, 0.085f);
  p.Fill([&](P q) { return Poly(q, star2) - 0.005f; }, Color::Rgb(0xfff0b0));
  // Glint on the upper left.
  p.Fill([&](P q) { return std::max(std::fabs(Circle(q, c, 0.435f)) - 0.018f, q.x + q.y - 0.62f); },
         Color::Rgb(0xfff4c8, 0.85f));
}

void Gem(Painter& p) {
  std::array<P, 5> body{P{0.26f, 0.14f}, {0.74f, 0.14f}, {0.96f, 0.38f}, {0.5f, 0.92f}, {0.04f, 0.38f}};
  p.Fill([&](P q) { return Poly(q, body) - 0.025f; }, Color::Rgb(0x1763b8));
  p.Fill([&](P q) { return Poly(q, body); }, Color::Rgb(0x2aa7f5));
  // The facets are laid over the body and partly over each other: mid covers the right part of
  // left, and the lower right keeps the body's colour.
  std::array<P, 4> crown{P{0.26f, 0.14f}, {0.74f, 0.14f}, {0.96f, 0.38f}, {0.04f, 0.38f}};
  p.Fill([&](P q) { return Poly(q, crown); }, Color::Rgb(0x78d8ff));
  std::array<P, 3> table{P{0.36f, 0.14f}, {0.64f, 0.14f}, {0.5f, 0.38f}};
  p.Fill([&](P q) { return Poly(q, table); }, Color::Rgb(0xc4f1ff));
  std::array<P, 3> left{P{0.04f, 0.38f}, {0.5f, 0.38f}, {0.5f, 0.92f}};
  p.Fill([&](P q) { return Poly(q, left); }, Color::Rgb(0x1e8fe0));
  std::array<P, 3> mid{P{0.3f, 0.38f}, {0.7f, 0.38f}, {0.5f, 0.92f}};
  p.Fill([&](P q) { return Poly(q, mid); }, Color::Rgb(0x3cb6ff));
  p.Fill([&](P q) { return Circle(q, {0.3f, 0.25f}, 0.045f); }, Color::Rgb(0xffffff, 0.9f));
}

void Star(Painter& p) {
  auto outline = StarPoints({0.5f, 0.54f}, 0.47f, 0.2f);
  p.Fill([&](P q) { return Poly(q, outline) - 0.02f; }, Color::Rgb(0xc97a00));
  // The same outline shrunk by 0.02 over one grown by 0.02 leaves a dark rim 0.04 wide.
  p.Fill([&](P q) { return Poly(q, outline) + 0.02f; }, Color::Rgb(0xffc21c));
  auto inner = StarPoints({0.5f, 0.52f}, 0.32f, 0.13f);
  p.Fill([&](P q) { return Poly(q, inner); }, Color::Rgb(0xffe066));
}

// Drawn in white, so the tint multiplied in at draw time gives the icon its colour; erased parts
// let the background through.
void Bus(Painter& p) {
  p.Fill([](P q) { return Box(q, {0.5f, 0.47f}, {0.4f, 0.3f}, 0.1f); }, kWhite);
  p.Erase([](P q) { return Box(q, {0.5f, 0.36f}, {0.31f, 0.1f}, 0.03f); });
  p.Erase([](P q) { return Box(q, {0.5f, 0.63f}, {0.31f, 0.025f}, 0.02f); });
  p.Fill([](P q) { return Box(q, {0.26f, 0.82f}, {0.07f, 0.07f}, 0.03f); }, kWhite);
  p.Fill([](P q) { return Box(q, {0.74f, 0.82f}, {0.07f, 0.07f}, 0.03f); }, kWhite);
  p.Erase([](P q) { return Circle(q, {0.27f, 0.68f}, 0.035f); });
  p.Erase([](P q) { return Circle(q, {0.73f, 0.68f}, 0.035f); });
}

void Gear(Painter& p) {
  p.Fill(
      [](P q) {
        P d = q - P{0.5f, 0.5f};
        float r = Len(d), a = std::atan2(d.y, d.x);
        // The cosine peaks eight times round the circle and the clamp flattens tips and gaps, so
        // the radius swings between 0.33 and 0.43.
        float tooth = std::clamp(std::cos(a * 8) * 2.2f, -1.0f, 1.0f) * 0.05f;
        return r - (0.38f + tooth);
      },
      kWhite);
  p.Erase([](P q) { return Circle(q, {0.5f, 0.5f}, 0.15f); });
}

void Lock(Painter& p) {
  // The shackle is a ring cut off at y 0.5. The body starts at 0.41 and covers the cut ends.
  p.Fill([](P q) { return std::max(std::fabs(Circle(q, {0.5f, 0.38f}, 0.19f)) - 0.06f, q.y - 0.5f); }, kWhite);
  p.Fill([](P q) { return Box(q, {0.5f, 0.66f}, {0.31f, 0.25f}, 0.07f); }, kWhite);
  p.Erase([](P q) { return std::min(Circle(q, {0.5f, 0.62f}, 0.06f), Box(q, {0.5f, 0.72f}, {0.025f, 0.08f}, 0.02f)); });
}

void Clock(Painter& p) {
  p.Fill([](P q) { return std::fabs(Circle(q, {0.5f, 0.5f}, 0.38f)) - 0.07f; }, kWhite);
  p.Fill(
      [](P q) {
        return std::min(Segment(q, {0.5f, 0.5f}, {0.5f, 0.28f}, 0.045f),
                        Segment(q, {0.5f, 0.5f}, {0.66f, 0.58f}, 0.045f));
      },
      kWhite);
}

void Heart(Painter& p) {
  p.Fill(
      [](P q) {
        float a = Circle(q, {0.33f, 0.38f}, 0.19f), b = Circle(q, {0.67f, 0.38f}, 0.19f);
        std::array<P, 3> t{P{0.15f, 0.46f}, {0.85f, 0.46f}, {0.5f, 0.86f}};
        return std::min(std::min(a, b), Poly(q, t) - 0.02f);
      },
      kWhite);
}

void Person(Painter& p) {
  p.Fill([](P q) { return Circle(q, {0.5f, 0.3f}, 0.17f); }, kWhite);
  p.Fill([](P q) { return std::max(Circle(q, {0.5f, 0.92f}, 0.38f), q.y - 0.88f); }, kWhite);
}

void Hand(Painter& p) {
  // A pointing hand: finger up, fist below.
  p.Fill([](P q) { return Segment(q, {0.42f, 0.16f}, {0.42f, 0.55f}, 0.085f); }, kWhite);
  p.Fill([](P q) { return Box(q, {0.52f, 0.68f}, {0.22f, 0.2f}, 0.1f); }, kWhite);
  p.Fill([](P q) { return Segment(q, {0.26f, 0.58f}, {0.33f, 0.68f}, 0.07f); }, kWhite);
}

// A name that matches nothing paints nothing, which leaves the image fully transparent.
void Draw(std::string_view n, Painter& p) {
  const P c{0.5f, 0.5f};
  if (n == "circle") return p.Fill([&](P q) { return Circle(q, c, 0.5f); }, kWhite);
  if (n == "ring") return p.Fill([&](P q) { return std::fabs(Circle(q, c, 0.44f)) - 0.06f; }, kWhite);
  // At distance r from the centre the shape's value is r - 0.25 and the edge is 0.5 wide, so
  // coverage before smoothing is 1 - 2r: 1 at the centre, 0.5 at r 0.25 and 0 where the circle
  // meets the square's sides.
  if (n == "glow") return p.Fill([&](P q) { return Circle(q, c, 0.0f) - 0.25f; }, kWhite, 0.5f);
  if (n == "coin") return Coin(p);
  if (n == "gem") return Gem(p);
  if (n == "star") return Star(p);
  if (n == "bus") return Bus(p);
  if (n == "gear") return Gear(p);
  if (n == "lock") return Lock(p);
  if (n == "clock") return Clock(p);
  if (n == "heart") return Heart(p);
  if (n == "person") return Person(p);
  if (n == "hand") return Hand(p);
  if (n == "arrow") {
    std::array<P, 7> v{P{0.1f, 0.4f},  {0.55f, 0.4f}, {0.55f, 0.18f}, {0.92f, 0.5f},
                       {0.55f, 0.82f}, {0.55f, 0.6f}, {0.1f, 0.6f}};
    return p.Fill([&](P q) { return Poly(q, v) - 0.02f; }, kWhite);
  }
  if (n == "chevron")
    return p.Fill(
        [](P q) {
          return std::min(Segment(q, {0.36f, 0.2f}, {0.66f, 0.5f}, 0.08f),
                          Segment(q, {0.66f, 0.5f}, {0.36f, 0.8f}, 0.08f));
        },
        kWhite);
  if (n == "check")
    return p.Fill(
        [](P q) {
          return std::min(Segment(q, {0.2f, 0.52f}, {0.42f, 0.74f}, 0.085f),
                          Segment(q, {0.42f, 0.74f}, {0.8f, 0.28f}, 0.085f));
        },
        kWhite);
  if (n == "cross")
    return p.Fill(
        [](P q) {
          return std::min(Segment(q, {0.24f, 0.24f}, {0.76f, 0.76f}, 0.08f),
                          Segment(q, {0.76f, 0.24f}, {0.24f, 0.76f}, 0.08f));
        },
        kWhite);
  if (n == "plus")
    return p.Fill(
        [](P q) {
          return std::min(Segment(q, {0.5f, 0.2f}, {0.5f, 0.8f}, 0.09f), Segment(q, {0.2f, 0.5f}, {0.8f, 0.5f}, 0.09f));
        },
        kWhite);
  if (n == "minus") return p.Fill([](P q) { return Segment(q, {0.2f, 0.5f}, {0.8f, 0.5f}, 0.09f); }, kWhite);
  if (n == "play") {
    std::array<P, 3> v{P{0.32f, 0.2f}, {0.82f, 0.5f}, {0.32f, 0.8f}};
    return p.Fill([&](P q) { return Poly(q, v) - 0.04f; }, kWhite);
  }
  if (n == "video") {
    p.Fill([](P q) { return Box(q, {0.42f, 0.5f}, {0.3f, 0.22f}, 0.07f); }, kWhite);
    std::array<P, 3> v{P{0.68f, 0.5f}, {0.94f, 0.3f}, {0.94f, 0.7f}};
    p.Fill([&](P q) { return Poly(q, v) - 0.02f; }, kWhite);
    std::array<P, 3> t{P{0.35f, 0.38f}, {0.53f, 0.5f}, {0.35f, 0.62f}};
    return p.Erase([&](P q) { return Poly(q, t); });
  }
  if (n == "home") {
    std::array<P, 3> roof{P{0.5f, 0.12f}, {0.92f, 0.5f}, {0.08f, 0.5f}};
    p.Fill([&](P q) { return Poly(q, roof) - 0.02f; }, kWhite);
    p.Fill([](P q) { return Box(q, {0.5f, 0.66f}, {0.27f, 0.22f}, 0.03f); }, kWhite);
    // The door runs to y 0.89, just below the wall's end at 0.88, so it is open at the bottom.
    return p.Erase([](P q) { return Box(q, {0.5f, 0.76f}, {0.08f, 0.13f}, 0.02f); });
  }
  if (n == "cart") {
    std::array<P, 4> v{P{0.18f, 0.25f}, {0.88f, 0.25f}, {0.78f, 0.6f}, {0.3f, 0.6f}};
    p.Fill([&](P q) { return Poly(q, v) - 0.02f; }, kWhite);
    p.Fill([](P q) { return Segment(q, {0.06f, 0.15f}, {0.2f, 0.15f}, 0.04f); }, kWhite);
    p.Fill([](P q) { return Circle(q, {0.36f, 0.78f}, 0.08f); }, kWhite);
    return p.Fill([](P q) { return Circle(q, {0.72f, 0.78f}, 0.08f); }, kWhite);
  }
  if (n == "speaker") {
    std::array<P, 6> v{P{0.12f, 0.38f}, {0.3f, 0.38f}, {0.56f, 0.16f}, {0.56f, 0.84f}, {0.3f, 0.62f}, {0.12f, 0.62f}};
    p.Fill([&](P q) { return Poly(q, v) - 0.02f; }, kWhite);
    return p.Fill(
        [](P q) {
          return std::max(std::fabs(Circle(q, {0.56f, 0.5f}, 0.28f)) - 0.045f, 0.66f - q.x);
        },
        kWhite);
  }
  if (n == "note") {
    p.Fill([](P q) { return Circle(q, {0.36f, 0.74f}, 0.13f); }, kWhite);
    p.Fill([](P q) { return Segment(q, {0.47f, 0.74f}, {0.47f, 0.18f}, 0.045f); }, kWhite);
    return p.Fill([](P q) { return Segment(q, {0.47f, 0.2f}, {0.74f, 0.33f}, 0.06f); }, kWhite);
  }
  if (n == "map") {
    p.Fill([](P q) { return Circle(q, {0.5f, 0.38f}, 0.27f); }, kWhite);
    std::array<P, 3> v{P{0.27f, 0.5f}, {0.73f, 0.5f}, {0.5f, 0.92f}};
    p.Fill([&](P q) { return Poly(q, v); }, kWhite);
    return p.Erase([](P q) { return Circle(q, {0.5f, 0.38f}, 0.11f); });
  }
  if (n == "trophy") {
    // A bowl (flat rim, round bottom), two handles, a stem and a base.
    p.Fill([](P q) { return std::max(Circle(q, {0.5f, 0.2f}, 0.28f), 0.14f - q.y); }, kWhite);
    p.Fill([](P q) { return std::max(std::fabs(Circle(q, {0.24f, 0.3f}, 0.1f)) - 0.035f, q.x - 0.26f); }, kWhite);
    p.Fill([](P q) { return std::max(std::fabs(Circle(q, {0.76f, 0.3f}, 0.1f)) - 0.035f, 0.74f - q.x); }, kWhite);
    p.Fill([](P q) { return Box(q, {0.5f, 0.58f}, {0.05f, 0.12f}, 0.01f); }, kWhite);
    return p.Fill([](P q) { return Box(q, {0.5f, 0.8f}, {0.22f, 0.08f}, 0.03f); }, kWhite);
  }
  if (n == "gift") {
    p.Fill([](P q) { return Box(q, {0.5f, 0.64f}, {0.34f, 0.26f}, 0.04f); }, kWhite);
    p.Fill([](P q) { return Box(q, {0.5f, 0.36f}, {0.4f, 0.08f}, 0.04f); }, kWhite);
    // One cut makes both the upright ribbon and the gap under the lid. The bow is filled
    // afterwards and keeps its full shape.
    p.Erase([](P q) {
      return std::min(Box(q, {0.5f, 0.62f}, {0.05f, 0.3f}, 0.0f), Box(q, {0.5f, 0.46f}, {0.4f, 0.02f}, 0.0f));
    });
    p.Fill([](P q) { return std::fabs(Circle(q, {0.38f, 0.2f}, 0.09f)) - 0.035f; }, kWhite);
    return p.Fill([](P q) { return std::fabs(Circle(q, {0.62f, 0.2f}, 0.09f)) - 0.035f; }, kWhite);
  }
  if (n == "info") {
    p.Fill([](P q) { return Circle(q, {0.5f, 0.5f}, 0.46f); }, kWhite);
    p.Erase([](P q) { return Circle(q, {0.5f, 0.28f}, 0.065f); });
    return p.Erase([](P q) { return Segment(q, {0.5f, 0.46f}, {0.5f, 0.74f}, 0.06f); });
  }
  if (n == "burger") {
    // A domed bun with seeds, the patty and the flat lower bun.
    p.Fill([](P q) { return std::max(Circle(q, {0.5f, 0.46f}, 0.38f), q.y - 0.44f) - 0.01f; }, kWhite);
    for (P seed : {P{0.36f, 0.27f}, P{0.52f, 0.2f}, P{0.66f, 0.3f}, P{0.46f, 0.35f}})
      p.Erase([seed](P q) { return Circle(q, seed, 0.028f); });
    p.Fill([](P q) { return Box(q, {0.5f, 0.55f}, {0.42f, 0.06f}, 0.05f); }, kWhite);
    return p.Fill([](P q) { return Box(q, {0.5f, 0.74f}, {0.37f, 0.09f}, 0.07f); }, kWhite);
  }
  if (n == "ticket") {
    // A stub with round notches on both sides and a torn line near one end.
    p.Fill([](P q) { return Box(q, {0.5f, 0.5f}, {0.44f, 0.26f}, 0.05f); }, kWhite);
    p.Erase([](P q) { return std::min(Circle(q, {0.06f, 0.5f}, 0.09f), Circle(q, {0.94f, 0.5f}, 0.09f)); });
    // The dashes are centred at y 0.31, 0.435, 0.56 and 0.685, each 0.07 tall with gaps of 0.055.
    for (int i = 0; i < 4; ++i) {
      const float y = 0.31f + 0.125f * static_cast<float>(i);
      p.Erase([y](P q) { return Box(q, {0.68f, y}, {0.018f, 0.035f}, 0.0f); });
    }
    return p.Erase([](P q) { return Box(q, {0.38f, 0.5f}, {0.16f, 0.035f}, 0.02f); });
  }
  if (n == "cash") {
    // A banknote: a frame inside the edge and a round mark in the middle.
    p.Fill([](P q) { return Box(q, {0.5f, 0.5f}, {0.44f, 0.28f}, 0.04f); }, kWhite);
    p.Erase([](P q) { return std::fabs(Box(q, {0.5f, 0.5f}, {0.35f, 0.19f}, 0.03f)) - 0.014f; });
    return p.Erase([](P q) { return std::fabs(Circle(q, {0.5f, 0.5f}, 0.1f)) - 0.03f; });
  }
  if (n == "bolt") {
    std::array<P, 6> v{P{0.6f, 0.06f}, {0.22f, 0.56f}, {0.48f, 0.56f}, {0.38f, 0.94f}, {0.8f, 0.42f}, {0.52f, 0.42f}};
    return p.Fill([&](P q) { return Poly(q, v) - 0.015f; }, kWhite);
  }
  if (n == "chart") {
    // For each bar the centre y and half height add up to 0.86, so all three share one baseline.
    p.Fill([](P q) { return Box(q, {0.24f, 0.66f}, {0.09f, 0.2f}, 0.03f); }, kWhite);
    p.Fill([](P q) { return Box(q, {0.5f, 0.55f}, {0.09f, 0.31f}, 0.03f); }, kWhite);
    return p.Fill([](P q) { return Box(q, {0.76f, 0.42f}, {0.09f, 0.44f}, 0.03f); }, kWhite);
  }
}

// Must match the names Draw handles. A name listed only here would count as known yet come out
// transparent, and one handled only in Draw would be drawn but reported unknown.
const std::string_view kIcons[] = {
    "circle", "ring",  "glow",    "coin",  "gem",   "star", "bus",   "gear",   "lock",   "clock", "heart", "person",
    "hand",   "arrow", "chevron", "check", "cross", "plus", "minus", "play",   "video",  "home",  "cart",  "speaker",
    "note",   "map",   "trophy",  "gift",  "info",  "bolt", "chart", "burger", "ticket", "cash"};

}  // namespace

bool IsSlicedSprite(std::string_view n) { return n == "rounded" || n == "pill" || n == "shadow"; }

// The empty name counts as known because it is drawn like rect, as a solid fill.
bool IsKnownSprite(std::string_view n) {
  if (n.empty() || n == "rect" || IsSlicedSprite(n)) return true;
  for (auto k : kIcons)
    if (k == n) return true;
  return false;
}

SpriteImage RasterizeSprite(std::string_view name, int width, int height, float radiusPx) {
  // The image can differ in size from the request: 0 becomes 1 and 5000 becomes 2048, so take the
  // size from the result.
  width = std::clamp(width, 1, 2048);
  height = std::clamp(height, 1, 2048);
  if (IsSlicedSprite(name)) {
    // Drawn in pixel space over the whole rectangle.
    SpriteImage img{width, height, std::vector<uint8_t>(static_cast<size_t>(width) * static_cast<size_t>(height) * 4)};
    const float w = static_cast<float>(width), h = static_cast<float>(height);
    const bool shadow = name == "shadow";
    // A radius of 20 fades over 12 pixels on either side of the outline. The floor of 2 keeps the
    // later division by blur valid for a radius of 0.
    const float blur = shadow ? std::max(2.0f, radiusPx * 0.6f) : 0.0f;
    float r = name == "pill" ? std::min(w, h) * 0.5f : radiusPx;
    r = std::clamp(r, 0.0f, std::min(w, h) * 0.5f);
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) {
        P q{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
        // The shadow's box is inset by blur so that the fade fits in the image: at the middle of
        // an image side d equals blur and coverage is 0, and it becomes full blur pixels inside
        // the outline.
        float d = Box(q, {w * 0.5f, h * 0.5f}, {w * 0.5f - blur, h * 0.5f - blur}, std::max(0.0f, r - blur));
        float cov = shadow ? std::clamp(0.5f - d / (2 * blur), 0.0f, 1.0f) : std::clamp(0.5f - d, 0.0f, 1.0f);
        if (shadow) cov = cov * cov * (3 - 2 * cov);
        uint8_t* o = &img.rgba[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4];
        // Colour is constant even where alpha is 0, so filtered scaling does not mix another
        // colour into the edges.
        o[0] = o[1] = o[2] = shadow ? 0 : 255;
        o[3] = static_cast<uint8_t>(std::lround(cov * 255));
      }
    return img;
  }
  Painter p(width, height);
  // A constant distance of -1 covers every pixel, also those beside the centred square.
  if (name.empty() || name == "rect")
    p.Fill([](P) { return -1.0f; }, kWhite);
  else
    Draw(name, p);
  return p.Finish();
}

}  // namespace engine
