/*
 * Turns a player profile into XML text and back by passing visitors through its Fields
 * declarations, so both directions follow one list of names. Writer appends elements in
 * declaration order. Reading checks encoding, syntax, nesting depth and the root before Reader
 * fills a fresh ThePlayerData, and the first failure returns no profile, with a reason if the
 * caller wants one. Reader takes elements in document order and looks up the matching field for
 * each one. Declared ranges and list lengths are not applied here, so a profile that has been read
 * still needs ClampToRanges.
 */
#include "data/ThePlayerDataXml.h"

#include <algorithm>
#include <charconv>
#include <deque>
#include <pugixml.hpp>
#include <set>
#include <vector>

#include "engine/Fields.h"
#include "engine/resources/FieldTraits.h"

namespace {

using Data = ThePlayerData;

// A list holds one element per item, named after the item's type.
template <class T>
struct ItemName;
// These names are part of the file format: a list item under another name is skipped on reading.
// The general template has no body, so a list of a new item type does not compile until it gets a
// name here.
template <>
struct ItemName<Data::LevelStarManager::LevelStar> {
  static constexpr const char* value = "LevelStar";
};
template <>
struct ItemName<Data::PowerupData::UnitData> {
  static constexpr const char* value = "UnitData";
};
template <>
struct ItemName<Data::TowerUpgradeItemData::UnitItemData> {
  static constexpr const char* value = "UnitItemData";
};
template <>
struct ItemName<TheEnumManager::UPGRADE> {
  static constexpr const char* value = "UPGRADE";
};
template <>
struct ItemName<TheEnumManager::VIP> {
  static constexpr const char* value = "VIP";
};
template <>
struct ItemName<std::string> {
  static constexpr const char* value = "string";
};

// Deeper than any profile: the declarations nest four elements below the root.
constexpr int kMaxDepth = 16;

bool Is(pugi::xml_node n, const char* name) {
  return std::string_view(n.name()) == name;
}

// ---------------------------------------------------------------- writing

class Writer {
 public:
  explicit Writer(pugi::xml_node node) : node_(node) {}

  template <class T>
  void operator()(const char* name, T& value, const eng::FieldInfo& = {}) {
    Put(node_, name, value);
  }

 private:
  static void Put(pugi::xml_node parent, const char* name, int value) {
    parent.append_child(name).text().set(std::to_string(value).c_str());
  }
  static void Put(pugi::xml_node parent, const char* name, bool value) {
    parent.append_child(name).text().set(value ? "true" : "false");
  }
  static void Put(pugi::xml_node parent, const char* name, const std::string& value) {
    auto n = parent.append_child(name);
    if (!value.empty()) n.text().set(value.c_str());  // an empty string is an empty element
  }
  static void Put(pugi::xml_node parent, const char* name, const std::optional<std::string>& v) {
    if (v) Put(parent, name, *v);  // a string without a value is left out
  }
  static void Put(pugi::xml_node parent, const char* name, const Data::Property<int>& p) {
    Put(parent, name, p.get());
  }
  // Stored by name rather than by number, so reordering the enumerators does not change what a
  // saved file means.
  template <eng::NamedEnum E>
  static void Put(pugi::xml_node parent, const char* name, E value) {
    parent.append_child(name).text().set(std::string(eng::EnumName(value)).c_str());
  }
  template <class T>
  requires eng::FieldRecord<T>
  static void Put(pugi::xml_node parent, const char* name, T& record) {
    Writer inner(parent.append_child(name));
    record.Fields(inner);
  }
  template <class L>
  requires eng::fields::kIsList<L>
  static void Put(pugi::xml_node parent, const char* name, L& list) {
    auto n = parent.append_child(name);
    for (auto& item : list) Put(n, ItemName<typename L::value_type>::value, item);
  }

  pugi::xml_node node_;
};

struct StringWriter : pugi::xml_writer {
  std::string out;
  void write(const void* data, size_t size) override {
    out.append(static_cast<const char*>(data), size);
  }
};

// ---------------------------------------------------------------- reading

std::string_view Trimmed(const char* text) {
  std::string_view s(text);
  const auto ws = " \t\r\n";
  const size_t first = s.find_first_not_of(ws);
  if (first == std::string_view::npos) return {};
  // For " 42\n" first is 1 and the last kept position is 2, giving 2 characters. The result points
  // into the caller's text and must not outlive it.
  return s.substr(first, s.find_last_not_of(ws) - first + 1);
}

// Applies the elements of a record in document order: each names a declared field, or is
// skipped. Strict about values: one that does not parse over its whole text fails the
// document. With requireAll, a record that lacks a required field fails it too.
class Reader {
 public:
  explicit Reader(bool requireAll) : requireAll_(requireAll) {}

  std::string error;

  template <class R>
  bool Record(pugi::xml_node node, R& record) {
    std::set<std::string_view> seen;
    for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
      if (child.type() != pugi::node_element) continue;
      Match match{*this, child};
      // Runs the whole declaration for one element; the field with its name takes the value. A
      // field without an element keeps its default, and a repeated element overwrites a plain
      // value but appends to a list.
      record.Fields(match);
      if (!match.ok) return false;
      seen.insert(child.name());
    }
    if (!requireAll_) return true;
    Required required{seen};
    record.Fields(required);
    if (required.missing)
      return Fail(node, (std::string("an element ") + required.missing).c_str());
    return true;
  }

 private:
  // Reads the one element into the field it names.
  struct Match {
    Reader& reader;
    pugi::xml_node n;
    bool ok = true;
    template <class T>
    void operator()(const char* name, T& field, const eng::FieldInfo& = {}) {
      if (ok && Is(n, name)) ok = reader.Get(n, field);
    }
  };
  struct Required {
    const std::set<std::string_view>& seen;
    const char* missing = nullptr;
    template <class T>
    void operator()(const char* name, T&, const eng::FieldInfo& info = {}) {
      if (info.required && !missing && !seen.count(name)) missing = name;
    }
  };

  bool Get(pugi::xml_node n, int& out) {
    const std::string_view text = Trimmed(n.text().get());
    int value = 0;
    const char* end = text.data() + text.size();
    auto [stop, ec] = std::from_chars(text.data(), end, value);
    // from_chars takes no leading spaces, hence the trimming, and it stops at the first character
    // it cannot use: "12x" converts to 12 but stop differs from end, so it fails. 3000000000 does
    // not fit a 32-bit int and gets the range message.
    if (text.empty() || ec != std::errc() || stop != end)
      return Fail(n, ec == std::errc::result_out_of_range ? "an integer out of range"
                                                          : "a decimal integer");
    out = value;
    return true;
  }
  bool Get(pugi::xml_node n, bool& out) {
    const std::string_view text = Trimmed(n.text().get());
    if (text != "true" && text != "false") return Fail(n, "true or false");
    out = text == "true";
    return true;
  }
  bool Get(pugi::xml_node n, std::string& out) {
    out = n.text().get();
    return true;
  }
  bool Get(pugi::xml_node n, std::optional<std::string>& out) {
    // An element that is present but empty gives an empty string, while an absent one leaves no
    // value, matching what Writer does.
    out = n.text().get();
    return true;
  }
  bool Get(pugi::xml_node n, Data::Property<int>& p) {
    int value = 0;
    if (!Get(n, value)) return false;
    // The setter runs during reading, so its side effects happen at once; a value that does not
    // parse returns before reaching it.
    p.set(value);
    return true;
  }
  template <eng::NamedEnum E>
  bool Get(pugi::xml_node n, E& out) {
    return eng::EnumParse(Trimmed(n.text().get()), out) || Fail(n, "a value name");
  }
  template <class T>
  requires eng::FieldRecord<T>
  bool Get(pugi::xml_node n, T& record) { return Record(n, record); }
  // Items are appended in order; a list of plain values holds each value once.
  template <class L>
  requires eng::fields::kIsList<L>
  bool Get(pugi::xml_node n, L& list) {
    using T = typename L::value_type;
    for (pugi::xml_node item = n.first_child(); item; item = item.next_sibling()) {
      if (item.type() != pugi::node_element || !Is(item, ItemName<T>::value)) continue;
      // Starts from the defaults, so a power-up UnitData item without iValue gets 2.
      T value{};
      if (!Get(item, value)) return false;
      // Records are exempt from the duplicate test because two levels can rightly hold the same
      // stars.
      if constexpr (!eng::FieldRecord<T>)
        if (std::find(list.begin(), list.end(), value) != list.end()) continue;
      list.push_back(std::move(value));
    }
    return true;
  }

  bool Fail(pugi::xml_node n, const char* expected) {
    std::string path;
    // Walks up to the root and puts each parent in front, giving for example:
    // ThePlayerData/iPlayerGem: expected a decimal integer, got "12x".
    for (pugi::xml_node p = n; p && p.type() == pugi::node_element; p = p.parent())
      path = std::string(p.name()) + (path.empty() ? "" : "/" + path);
    error = path + ": expected " + expected + ", got \"" + n.text().get() + "\"";
    return false;
  }

  bool requireAll_;
};

// Deepest element nesting of the document, walked without recursion; stops past limit.
int Depth(const pugi::xml_document& doc, int limit) {
  // depth counts the ancestors of n below the document node. For a root holding one child: the
  // root gives 1, descending makes depth 1, and the child gives 2.
  int deepest = 0, depth = 0;
  pugi::xml_node n = doc.first_child();
  while (n) {
    if (n.type() == pugi::node_element) deepest = std::max(deepest, depth + 1);
    if (deepest > limit) return deepest;
    if (n.first_child()) {
      n = n.first_child();
      ++depth;
      continue;
    }
    // Climbs until a node has a next sibling; reaching the document node means the walk is
    // finished.
    while (n && !n.next_sibling()) {
      n = n.parent();
      --depth;
      if (n == doc) return deepest;
    }
    if (n) n = n.next_sibling();
  }
  return deepest;
}

// Decrypted garbage (a wrong key that passed the padding check) is almost never UTF-8.
// NUL is refused too: XML cannot hold it.
bool IsUtf8(std::string_view s) {
  // Smallest code point that needs 0, 1, 2 or 3 extra bytes. C0 80 decodes to 0, below 0x80, and
  // is refused as overlong; C3 A9 gives 3 << 6 | 0x29 = 0xE9 and passes.
  static constexpr uint32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    uint32_t cp = c;
    if (c == 0) return false;
    if (c < 0x80) {
      ++i;
      continue;
    }
    if ((c & 0xE0) == 0xC0) {
      extra = 1;
      cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2;
      cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    // A sequence cut off by the end of the text stops here, before the loop would read past it: a
    // final E2 leaves 1 byte where 3 are needed.
    if (s.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = cp << 6 | (cc & 0x3F);
    }
    // No overlong forms, no surrogates, nothing past U+10FFFF.
    if (cp < kMin[extra] || (cp >= 0xD800 && cp <= 0xDFFF) || cp > 0x10FFFF) return false;
    i += extra + 1;
  }
  return true;
}

}  // namespace

std::string ThePlayerDataXml::Write(const ThePlayerData& d) {
  pugi::xml_document doc;
  auto decl = doc.append_child(pugi::node_declaration);
  decl.append_attribute("version") = "1.0";
  decl.append_attribute("encoding") = "utf-8";
  Writer writer(doc.append_child("ThePlayerData"));
  // The writer only reads; Fields takes the record as the reader needs it, mutable.
  const_cast<ThePlayerData&>(d).Fields(writer);
  StringWriter out;
  doc.save(out, "  ", pugi::format_indent, pugi::encoding_utf8);
  return out.out;
}

namespace {

std::optional<ThePlayerData> ReadDocument(std::string_view xml, std::string* error,
                                          bool requireAll) {
  auto fail = [error](std::string why) -> std::optional<ThePlayerData> {
    if (error) *error = std::move(why);
    return std::nullopt;
  };
  // Checked first, because the parser below is told the text is UTF-8 instead of detecting it.
  if (!IsUtf8(xml)) return fail("profile text is not UTF-8");
  pugi::xml_document doc;
  const pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default, pugi::encoding_utf8);
  if (!parsed)
    return fail(std::string("profile XML does not parse: ") + parsed.description() + " at offset " +
                std::to_string(parsed.offset));
  if (Depth(doc, kMaxDepth) > kMaxDepth)
    return fail("profile XML nests deeper than " + std::to_string(kMaxDepth) + " elements");
  pugi::xml_node root;
  // The declaration and comments may sit beside the root; pugixml accepts several top-level
  // elements, so the count is checked here.
  for (pugi::xml_node n = doc.first_child(); n; n = n.next_sibling()) {
    if (n.type() != pugi::node_element) continue;
    if (root) return fail("profile XML has more than one root element");
    root = n;
  }
  if (!root || !Is(root, "ThePlayerData")) return fail("profile XML root is not ThePlayerData");
  // Filled locally and returned only on success, so callers do not see a half-read profile.
  ThePlayerData data;
  Reader reader(requireAll);
  if (!reader.Record(root, data)) return fail(reader.error);
  return data;
}

}  // namespace

// Lenient form: a profile without an iPlayerGem element still reads, with that field at 0.
std::optional<ThePlayerData> ThePlayerDataXml::Read(std::string_view xml, std::string* error) {
  return ReadDocument(xml, error, false);
}

// Strict form: the same text fails with "expected an element iPlayerGem", so the caller can tell a
// damaged save from a new player.
std::optional<ThePlayerData> ThePlayerDataXml::ReadSaved(std::string_view xml, std::string* error) {
  return ReadDocument(xml, error, true);
}
