/*
 * Breaks styled runs into lines of positioned pieces. SplitRun cuts the runs into atoms,
 * LayoutText measures them and gathers them greedily into lines, and FinishLine joins neighbours
 * of equal style into pieces and updates the overall width. Widths come from FontLibrary, so
 * layout works with estimated sizes too.
 */
#include "text_layout.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// The smallest unit that never breaks: a word, a space run, one CJK
// character, a sprite or a line break.
struct Atom {
  enum Kind { Word, Space, Break, Sprite } kind;
  std::string text;
  FontFace face;
  Color color;
  int sprite = -1;
  float width = 0;
  std::string link;
};

FontFace LatinFace(bool bold) { return bold ? FontFace::Bold : FontFace::Regular; }

void SplitRun(const TextRun& run, int px, std::vector<Atom>& out) {
  if (run.isSprite()) {
    // A sprite is slightly wider than the font size: 21 at 20 px.
    out.push_back({Atom::Sprite, "", FontFace::Regular, run.color, run.sprite, std::round(px * 1.05f), run.link});
    return;
  }
  const std::string& s = run.text;
  size_t i = 0;
  while (i < s.size()) {
    size_t start = i;
    uint32_t cp = FontLibrary::NextCodePoint(s, i);
    if (cp == '\n') {
      out.push_back({Atom::Break, "", FontFace::Regular, run.color, -1, 0, {}});
      continue;
    }
    // Carriage returns are dropped, so a CR LF pair makes one break.
    if (cp == '\r') continue;
    Atom::Kind kind = (cp == ' ' || cp == '\t') ? Atom::Space : Atom::Word;
    FontFace face = FontLibrary::IsCjk(cp) ? FontFace::Cjk : LatinFace(run.bold);
    bool alone = face == FontFace::Cjk;  // CJK breaks between characters
    std::string piece = s.substr(start, i - start);
    if (cp == '\t') piece = "    ";
    // The list is shared between runs, so a word spread over two runs of equal style stays one
    // atom. CJK characters are never merged here, which leaves a possible break between any two of
    // them.
    if (!alone && !out.empty() && out.back().kind == kind && kind != Atom::Break && out.back().face == face &&
        out.back().sprite < 0 && out.back().color == run.color && !out.back().text.empty() &&
        !(out.back().face == FontFace::Cjk) && out.back().link == run.link) {
      out.back().text += piece;
    } else {
      out.push_back({kind, std::move(piece), face, run.color, -1, 0, run.link});
    }
  }
}

// Chinese and Japanese punctuation that closes what comes before it: a line
// never starts with one, so a wrap before it takes the character ahead along.
bool ClosesBefore(const Atom& a) {
  if (a.kind != Atom::Word || a.face != FontFace::Cjk) return false;
  size_t i = 0;
  switch (FontLibrary::NextCodePoint(a.text, i)) {
    case 0x3001:  // 、
    case 0x3002:  // 。
    case 0x300B:  // 》
    case 0x300D:  // 」
    case 0x300F:  // 』
    case 0x3011:  // 】
    case 0xFF01:  // ！
    case 0xFF09:  // ）
    case 0xFF0C:  // ，
    case 0xFF1A:  // ：
    case 0xFF1B:  // ；
    case 0xFF1F:  // ？
      return true;
    default:
      return false;
  }
}

// Consumes the collected atoms and leaves the list empty for the next line.
void FinishLine(TextLayout& layout, std::vector<const Atom*>& atoms) {
  // Trailing spaces do not count against alignment.
  while (!atoms.empty() && atoms.back()->kind == Atom::Space) atoms.pop_back();
  TextLine line;
  float x = 0;
  FontLibrary& fonts = FontLibrary::Get();
  for (const Atom* a : atoms) {
    if (a->kind == Atom::Sprite) {
      line.pieces.push_back({"", a->face, a->color, a->sprite, a->link, x, a->width});
      x += a->width;
      continue;
    }
    if (!line.pieces.empty()) {
      TextPiece& last = line.pieces.back();
      if (last.sprite < 0 && last.face == a->face && last.color == a->color && last.link == a->link) {
        last.text += a->text;
        // Joined text is measured again as a whole, since kerning can make it differ from the sum
        // of its parts.
        last.width = static_cast<float>(fonts.Measure(last.face, layout.px, last.text));
        x = last.x + last.width;
        continue;
      }
    }
    float w = static_cast<float>(fonts.Measure(a->face, layout.px, a->text));
    line.pieces.push_back({a->text, a->face, a->color, -1, a->link, x, w});
    x += w;
  }
  line.width = x;
  layout.width = std::max(layout.width, x);
  layout.lines.push_back(std::move(line));
  atoms.clear();
}

}  // namespace

TextLayout LayoutText(const std::vector<TextRun>& runs, int px, float maxWidth, bool wrap, float lineSpacing) {
  TextLayout layout;
  layout.px = std::max(1, px);
  FontLibrary& fonts = FontLibrary::Get();
  // The Regular face sets line height and ascent for the whole text, even where lines hold Bold or
  // CJK pieces.
  FontMetrics m = fonts.Metrics(FontFace::Regular, layout.px);
  layout.lineHeight = static_cast<float>(m.lineSkip) * (lineSpacing > 0 ? lineSpacing : 1);
  layout.ascent = static_cast<float>(m.ascent);

  std::vector<Atom> atoms;
  for (const TextRun& r : runs) SplitRun(r, layout.px, atoms);
  // Measuring waits until all runs are split, because merging can still lengthen an atom. From
  // here on the list must not grow: the lines below hold pointers into it.
  for (Atom& a : atoms)
    if (a.kind == Atom::Word || a.kind == Atom::Space)
      a.width = static_cast<float>(fonts.Measure(a.face, layout.px, a.text));

  std::vector<const Atom*> line;
  float x = 0;
  for (const Atom& a : atoms) {
    if (a.kind == Atom::Break) {
      FinishLine(layout, line);
      x = 0;
      continue;
    }
    // Half a pixel of tolerance absorbs rounding. With a limit of 100 and x at 80, a word of 20.4
    // stays and one of 30 wraps. An atom wider than the limit is placed at the start of a line
    // instead of wrapping forever.
    bool overflows = wrap && x + a.width > maxWidth + 0.5f && x > 0;
    // A space never starts a new line; it may hang past the edge, and FinishLine trims it.
    if (overflows && a.kind != Atom::Space) {
      const Atom* carried = nullptr;
      // At least two atoms are required, so taking one along does not leave an empty line behind.
      if (ClosesBefore(a) && line.size() >= 2 && line.back()->face == FontFace::Cjk) {
        carried = line.back();
        line.pop_back();
      }
      FinishLine(layout, line);
      x = 0;
      if (carried) {
        line.push_back(carried);
        x = carried->width;
      }
    }
    // This also applies after an explicit line break; only the first line keeps its leading
    // spaces.
    if (x == 0 && a.kind == Atom::Space && !layout.lines.empty() && line.empty())
      continue;  // no leading space after a wrap
    line.push_back(&a);
    x += a.width;
  }
  // Empty text still gives one line, and a trailing break adds an empty one, so "a" followed by a
  // newline has two lines and the height to match.
  if (!line.empty() || layout.lines.empty() || (!atoms.empty() && atoms.back().kind == Atom::Break))
    FinishLine(layout, line);
  layout.height = layout.lineHeight * static_cast<float>(layout.lines.size());
  return layout;
}

}  // namespace engine
