/*
 * Fills the sprite catalogue from a JSON manifest or from PNG bytes and looks sprites up by name.
 * A small recursive reader turns the manifest into a Json tree, which loadManifest() checks in
 * full before it changes the catalogue. Both sources end in add(), which keeps each sprite at a
 * fixed address and raises the revision. PNG sizes use the pixels per unit of the last manifest
 * loaded, so the manifest should come first.
 */
#include <charconv>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/sprite.h"
#include "platform/whole_file.h"

namespace bm {

namespace {

// Just enough JSON for the sprite manifest: the platform layer carries no outside
// libraries. Parses any well-formed document; the caller picks the fields it knows.
struct Json {
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  bool boolean = false;
  double number = 0;
  std::string string;
  std::vector<Json> array;  // array items, or object values
  std::vector<std::string> keys;  // object keys, one per value

  // Values that are not objects have no keys and give null, so callers need not check the kind
  // first. When a key occurs twice the first one wins.
  const Json* member(std::string_view key) const {
    for (std::size_t i = 0; i < keys.size(); ++i)
      if (keys[i] == key) return &array[i];
    return nullptr;
  }
};

// Recursive descent over one shared position: each parsing method starts at pos_ and, on success,
// leaves it just past what it read. The reader holds only a view, so the text must outlive it.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : s_(text) {}

  bool document(Json& out) {
    if (!value(out, 0)) return false;
    skipSpace();
    return pos_ == s_.size() || fail("unexpected text after the document");
  }
  const std::string& error() const { return error_; }

 private:
  // Returns false so that a caller can fail in one statement. The first message is kept, with the
  // offset reached at that moment.
  bool fail(const std::string& what) {
    if (error_.empty()) error_ = what + " at offset " + std::to_string(pos_);
    return false;
  }
  void skipSpace() {
    while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
  }
  bool literal(std::string_view word) {
    if (s_.substr(pos_, word.size()) != word) return fail("unknown literal");
    pos_ += word.size();
    return true;
  }

  bool value(Json& out, int depth) {
    // Bounds the recursion, so deep nesting ends in an error and not in a stack overflow. The top
    // value has depth 0; depth 32 still parses and 33 fails.
    if (depth > 32) return fail("nested too deeply");
    skipSpace();
    if (pos_ >= s_.size()) return fail("unexpected end");
    char c = s_[pos_];
    if (c == '{') return object(out, depth);
    if (c == '[') return array(out, depth);
    if (c == '"') {
      out.kind = Json::Kind::String;
      return string(out.string);
    }
    if (c == 't' || c == 'f') {
      out.kind = Json::Kind::Bool;
      out.boolean = c == 't';
      return literal(c == 't' ? "true" : "false");
    }
    // The kind is not set here because a fresh Json is already Null.
    if (c == 'n') return literal("null");
    out.kind = Json::Kind::Number;
    const char* begin = s_.data() + pos_;
    auto [end, ec] = std::from_chars(begin, s_.data() + s_.size(), out.number);
    if (ec != std::errc()) return fail("bad number");
    pos_ += static_cast<std::size_t>(end - begin);
    return true;
  }

  // Keys and values are appended in pairs, which keeps keys[i] and array[i] together for member().
  // After a comma the loop demands another key, so a trailing comma is an error.
  bool object(Json& out, int depth) {
    out.kind = Json::Kind::Object;
    ++pos_;
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == '}') return ++pos_, true;
    while (true) {
      skipSpace();
      std::string key;
      if (pos_ >= s_.size() || s_[pos_] != '"') return fail("expected a key");
      if (!string(key)) return false;
      skipSpace();
      if (pos_ >= s_.size() || s_[pos_] != ':') return fail("expected ':'");
      ++pos_;
      Json v;
      if (!value(v, depth + 1)) return false;
      out.keys.push_back(std::move(key));
      out.array.push_back(std::move(v));
      skipSpace();
      if (pos_ < s_.size() && s_[pos_] == ',') { ++pos_; continue; }
      if (pos_ < s_.size() && s_[pos_] == '}') return ++pos_, true;
      return fail("expected ',' or '}'");
    }
  }

  bool array(Json& out, int depth) {
    out.kind = Json::Kind::Array;
    ++pos_;
    skipSpace();
    if (pos_ < s_.size() && s_[pos_] == ']') return ++pos_, true;
    while (true) {
      Json v;
      if (!value(v, depth + 1)) return false;
      out.array.push_back(std::move(v));
      skipSpace();
      if (pos_ < s_.size() && s_[pos_] == ',') { ++pos_; continue; }
      if (pos_ < s_.size() && s_[pos_] == ']') return ++pos_, true;
      return fail("expected ',' or ']'");
    }
  }

  bool string(std::string& out) {
    ++pos_;  // opening quote
    while (pos_ < s_.size()) {
      char c = s_[pos_++];
      if (c == '"') return true;
      // The cast matters where char is signed: UTF-8 bytes from 0x80 up would be negative and
      // count as control characters.
      if (static_cast<unsigned char>(c) < 0x20) return fail("control character in a string");
      if (c != '\\') { out += c; continue; }
      // A backslash as the last character leaves the loop and is reported as an unterminated
      // string.
      if (pos_ >= s_.size()) break;
      char e = s_[pos_++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u': {
          unsigned code = 0;
          if (pos_ + 4 > s_.size()) return fail("short \\u escape");
          auto [end, ec] = std::from_chars(s_.data() + pos_, s_.data() + pos_ + 4, code, 16);
          // from_chars stops quietly at the first character that is not a hex digit, so the end is
          // compared too: "12G4" would otherwise pass as 0x12.
          if (ec != std::errc() || end != s_.data() + pos_ + 4) return fail("bad \\u escape");
          pos_ += 4;
          // Basic plane only; names in the manifest are plain ASCII anyway.
          if (code < 0x80) {
            // The code point is written as one, two or three bytes of UTF-8. For example 0xE9
            // takes the middle branch: 0xC0 | 3 gives 0xC3, and 0x80 | 0x29 gives 0xA9.
            out += static_cast<char>(code);
          } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
          } else {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
          }
          break;
        }
        default: return fail("bad escape");
      }
    }
    return fail("unterminated string");
  }

  std::string_view s_;
  std::size_t pos_ = 0;
  std::string error_;
};

bool setError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
  return false;
}

}  // namespace

// Sprites are gathered in a local list first, so one bad entry rejects the whole manifest and
// leaves the catalogue as it was. A successful load adds to or replaces what is there; sprites the
// manifest does not name remain.
bool SpriteCatalog::loadManifest(const std::string& assetsDir, std::string* error) {
  const std::string path = assetsDir + "/art/sprites.json";
  const std::optional<std::string> read = readWholeFile(path);
  if (!read) return setError(error, "cannot read " + path);
  const std::string& text = *read;

  Json doc;
  JsonReader reader(text);
  if (!reader.document(doc)) return setError(error, path + ": " + reader.error());
  const Json* ppu = doc.member("pixelsPerUnit");
  const Json* sprites = doc.member("sprites");
  // It divides every size below, so zero must not get through.
  if (!ppu || ppu->kind != Json::Kind::Number || ppu->number <= 0)
    return setError(error, path + ": \"pixelsPerUnit\" must be a positive number");
  if (!sprites || sprites->kind != Json::Kind::Object)
    return setError(error, path + ": \"sprites\" must be an object");

  std::vector<Sprite> loaded;
  for (std::size_t i = 0; i < sprites->keys.size(); ++i) {
    const std::string& name = sprites->keys[i];
    const Json& entry = sprites->array[i];
    const Json* file = entry.member("file");
    const Json* w = entry.member("w");
    const Json* h = entry.member("h");
    if (!file || file->kind != Json::Kind::String || !w || w->kind != Json::Kind::Number || !h ||
        h->kind != Json::Kind::Number || w->number <= 0 || h->number <= 0)
      return setError(error, path + ": sprite \"" + name + "\" needs \"file\", and positive \"w\" and \"h\"");
    // Pixels become world units: w = 250 at 100 pixels per unit gives a width of 2.5.
    loaded.push_back({name, static_cast<float>(w->number / ppu->number),
                      static_cast<float>(h->number / ppu->number), file->string, nullptr});
  }
  pixelsPerUnit_ = static_cast<float>(ppu->number);
  assetsDir_ = assetsDir;
  // Goes in manifest order, so when a name is listed twice the later entry stays.
  for (Sprite& s : loaded) add(std::move(s));
  return true;
}

const Sprite* SpriteCatalog::find(std::string_view name) const {
  auto it = byName_.find(std::string(name));
  return it == byName_.end() ? nullptr : it->second;
}

const Sprite* SpriteCatalog::get(std::string_view name) {
  if (const Sprite* s = find(name)) return s;
  // The placeholder is 1x1 with neither file nor image, and it is a real entry: find() returns it
  // from now on. A later add() of that name fills in the same object, so pointers handed out here
  // then show the real picture.
  add(Sprite{std::string(name), 1, 1, "", nullptr});
  return find(name);
}

void SpriteCatalog::add(Sprite s) {
  ++revision_;
  auto it = byName_.find(s.name);
  if (it != byName_.end()) {
    *it->second = std::move(s);  // in place: pointers held by sprite renderers stay valid
    return;
  }
  // A deque does not move its elements when it grows at the end, so the addresses in byName_ and
  // in callers' hands stay valid. A vector would break them.
  Sprite& stored = sprites_.emplace_back(std::move(s));
  byName_.emplace(stored.name, &stored);
}

const Sprite* SpriteCatalog::addPng(std::string name, std::vector<std::uint8_t> png) {
  return addPng(std::move(name), std::make_shared<const std::vector<std::uint8_t>>(std::move(png)));
}

const Sprite* SpriteCatalog::addPng(std::string name, std::shared_ptr<const std::vector<std::uint8_t>> png) {
  // A null pointer is treated like bytes that are not a PNG, and the catalogue and its revision
  // stay unchanged.
  auto size = png ? pngSize(*png) : std::nullopt;
  if (!size) return nullptr;
  // name is copied, not moved, because find() needs it below. A 128 pixel wide image at 100 pixels
  // per unit becomes 1.28 units wide.
  Sprite s{name, size->first / pixelsPerUnit_, size->second / pixelsPerUnit_, "", std::move(png)};
  add(std::move(s));
  return find(name);
}

std::optional<std::pair<int, int>> pngSize(const std::vector<std::uint8_t>& bytes) {
  static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 24 bytes cover the signature, the length and type of the first chunk, and its width and
  // height. Nothing after them is examined, so a cut-off picture can still yield a size.
  if (bytes.size() < 24 || !std::equal(std::begin(kSignature), std::end(kSignature), bytes.begin())) return std::nullopt;
  if (bytes[12] != 'I' || bytes[13] != 'H' || bytes[14] != 'D' || bytes[15] != 'R') return std::nullopt;
  // PNG stores integers with the highest byte first: 00 00 01 00 reads as 256. Each byte is
  // widened to unsigned before the shift, so a high top byte cannot run into an int's sign bit.
  auto be32 = [&](std::size_t at) {
    return (std::uint32_t(bytes[at]) << 24) | (std::uint32_t(bytes[at + 1]) << 16) |
           (std::uint32_t(bytes[at + 2]) << 8) | std::uint32_t(bytes[at + 3]);
  };
  std::uint32_t w = be32(16), h = be32(20);
  // The format caps dimensions at 2^31 - 1; zero is invalid.
  if (w == 0 || h == 0 || w > 0x7FFFFFFFu || h > 0x7FFFFFFFu) return std::nullopt;
  return std::pair{static_cast<int>(w), static_cast<int>(h)};
}

}  // namespace bm
