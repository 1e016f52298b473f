/*
 * Tests whether an image file is usable and measures an SVG from the text of its root tag. Problem
 * returns an empty string when it finds nothing wrong, otherwise a reason, and runs the cheap
 * checks before the trial decode. RootTag, Attribute and Numbers are a small text scan, not an XML
 * parser, and SizeOfRoot combines the last two for both SvgSize and Problem.
 */
#include "engine/render/ArtCheck.h"

#include <SDL_image.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "engine/resources/Resources.h"

namespace eng {
namespace {

// Value of a name="value" attribute of one start tag, or empty.
std::string_view Attribute(std::string_view tag, std::string_view name) {
  // A hit counts only with whitespace before it and an equals sign and quote after it. In <svg
  // stroke-width="2" width="48"> the first "width" follows a hyphen, so the search moves on and
  // returns 48.
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    bool wordStart = at > 0 && std::isspace(static_cast<unsigned char>(tag[at - 1]));
    size_t eq = tag.find_first_not_of(" \t\r\n", at + name.size());
    if (!wordStart || eq == std::string_view::npos || tag[eq] != '=') continue;
    size_t quote = tag.find_first_not_of(" \t\r\n", eq + 1);
    if (quote == std::string_view::npos || (tag[quote] != '"' && tag[quote] != '\'')) continue;
    size_t close = tag.find(tag[quote], quote + 1);
    if (close == std::string_view::npos) return {};
    return tag.substr(quote + 1, close - quote - 1);
  }
  return {};
}

// The numbers at the start of a list such as "0 0 48 32" or "48px".
std::vector<float> Numbers(std::string_view text) {
  // strtof needs a terminating null, which a string_view does not promise.
  std::string copy(text);
  std::vector<float> out;
  const char* p = copy.c_str();
  for (char* next = nullptr;; p = next) {
    while (*p == ' ' || *p == ',' || *p == '\t' || *p == '\n' || *p == '\r') ++p;
    float v = std::strtof(p, &next);
    // strtof leaves next at p when no number starts there, which also covers the end of the text.
    // "48px" yields 48 and then stops at the "p".
    if (next == p) break;
    out.push_back(v);
  }
  return out;
}

// The root element's start tag, after the prolog (declarations, comments); empty if none.
std::string_view RootTag(std::string_view text) {
  size_t start = text.find('<');
  // Skip the prolog: declarations, comments and anything else before the root element.
  while (start != std::string::npos && text.compare(start, 4, "<svg") != 0) {
    // A comment is skipped as a whole, so an "<svg" written inside one is not taken for the root.
    size_t next = text.compare(start, 4, "<!--") == 0 ? text.find("-->", start) : start + 1;
    start = next == std::string::npos ? next : text.find('<', next);
  }
  if (start == std::string::npos) return {};
  const size_t end = text.find('>', start);
  if (end == std::string::npos) return {};
  return text.substr(start, end - start);
}

Vec2 SizeOfRoot(std::string_view tag) {
  // Width and height win when both start with a number, and their units are ignored. Otherwise a
  // viewBox of "0 0 48 32" gives 48 by 32, its last two numbers.
  std::vector<float> w = Numbers(Attribute(tag, "width")), h = Numbers(Attribute(tag, "height"));
  if (!w.empty() && !h.empty()) return {w[0], h[0]};
  std::vector<float> box = Numbers(Attribute(tag, "viewBox"));
  if (box.size() == 4) return {box[2], box[3]};
  return {};
}

}  // namespace

Vec2 ArtCheck::SvgSize(const std::string& file) {
  const auto text = Resources::ReadCapped(file, kMaxBytes, nullptr);
  return text ? SizeOfRoot(RootTag(*text)) : Vec2{};
}

std::string ArtCheck::Problem(const std::string& file, Depth depth) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) return "not a file";
  std::string why;
  const auto read = Resources::ReadCapped(file, kMaxBytes, &why);
  if (!read) return why;
  const std::string& text = *read;
  const bool svg = file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0;
  if (svg) {
    const Vec2 authored = SizeOfRoot(RootTag(text));
    // Written as a negation so that NaN, which strtof accepts as text, is refused along with zero
    // and negative sizes.
    if (!(authored.x > 0 && authored.y > 0))
      return "not an SVG with a width and height or a viewBox";
    const size_t last = text.find_last_not_of(" \t\r\n");
    // "</svg>" is six characters, so it must begin five before the last non-blank one. Testing
    // last < 5 first keeps the unsigned subtraction from wrapping.
    if (last == std::string::npos || last < 5 || text.compare(last - 5, 6, "</svg>") != 0)
      return "the <svg> element is not closed (a cut-off file?)";
  }
  if (depth == Depth::root) return {};
  SDL_RWops* rw = SDL_RWFromConstMem(text.data(), int(text.size()));
  // Only success matters here, so an SVG is rasterised at a mere 8 by 8. The stream reads text's
  // own memory, which must stay alive until the decode is done.
  SDL_Surface* surface = svg ? IMG_LoadSizedSVG_RW(rw, 8, 8) : IMG_Load_RW(rw, 0);
  // Neither load call closes the stream, so it is closed here whether or not decoding worked.
  if (rw) SDL_RWclose(rw);
  if (!surface) return std::string("does not decode: ") + IMG_GetError();
  SDL_FreeSurface(surface);
  return {};
}

}  // namespace eng
