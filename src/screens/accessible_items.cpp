/*
 * Puts screen objects and board cells into words. itemOf turns an object into a box in screen
 * coordinates, and describeButtons uses it to append the open dialog and then the reachable
 * buttons to the caller's view. The board texts nest: cellLabel wraps tileText, which gets its
 * sides from opensText, as turnText does. No state is kept here, so a text is only as fresh as the
 * tile statuses it reads.
 */
#include "screens/accessible_items.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "engine/engine.h"
#include "engine/sprite.h"
#include "puzzle/tile_table.h"
#include "screens/press_feedback.h"

namespace bm {

std::string labelFromName(std::string_view name) {
  // The size test leaves a name that is just "Bt" whole, so the label does not come out empty.
  if (name.size() > 2 && name.substr(name.size() - 2) == "Bt") name.remove_suffix(2);
  std::string out;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // A space goes before the first digit of a run only: "pack10" reads "Pack 10", since at the 0
    // the last character is already a digit.
    const bool digitAfterLetter = std::isdigit(u) && !out.empty() && !std::isdigit(static_cast<unsigned char>(out.back()));
    if ((std::isupper(u) || digitAfterLetter) && !out.empty()) out += ' ';
    out += static_cast<char>(out.empty() ? std::toupper(u) : std::tolower(u));
  }
  return out;
}

AccessibleItem itemOf(const Engine& engine, const SceneObject& obj, std::string role, std::string label) {
  const Transform& t = obj.transform();
  const Vec3 scale = t.lossyScale();
  const Collider2D* box = obj.collider();
  // A mirrored object has a negative scale; its size must still be positive.
  const float w = std::abs(scale.x) * (box ? box->width : 1), h = std::abs(scale.y) * (box ? box->height : 1);
  const Vec3 at = t.worldPosition();
  // Two opposite corners are enough: the minimum and the absolute difference below give the box
  // whichever way the screen's y axis runs.
  const Vec3 a = engine.worldToScreen({at.x - w / 2, at.y + h / 2, at.z});
  const Vec3 b = engine.worldToScreen({at.x + w / 2, at.y - h / 2, at.z});
  AccessibleItem item;
  item.name = obj.name();
  item.role = std::move(role);
  item.label = std::move(label);
  item.x = std::min(a.x, b.x);
  item.y = std::min(a.y, b.y);
  item.w = std::abs(b.x - a.x);
  item.h = std::abs(b.y - a.y);
  return item;
}

namespace {
// A button's own caption, where it carries one as a child label ("Yes", "Rate").
std::string captionOf(const SceneObject& button) {
  for (const Transform* child : button.transform().children()) {
    const SceneObject& c = child->object();
    if (c.activeSelf() && c.text() && !c.text()->text.empty()) return c.text()->text;
  }
  return {};
}
}  // namespace

void describeButtons(const Engine& engine, const PressFeedback& press, AccessibleView& view,
                     const std::function<std::string(const SceneObject&)>& label,
                     const std::vector<OpenDialog>& dialogs) {
  // Stays empty with no dialog open. Otherwise the first active entry wins, so the caller lists
  // the dialog that lies on top first.
  std::string holder;
  for (const OpenDialog& d : dialogs) {
    if (!d.dialog || !d.dialog->activeInHierarchy()) continue;
    view.items.push_back(itemOf(engine, *d.dialog, "dialog", d.text));
    holder = d.dialog->name();
    break;
  }
  for (SceneObject* b : press.reachable()) {
    // Three sources in turn: the screen's own label, the button's visible caption, then its object
    // name.
    std::string text = label ? label(*b) : std::string();
    if (text.empty()) text = captionOf(*b);
    if (text.empty()) text = labelFromName(b->name());
    AccessibleItem item = itemOf(engine, *b, "button", std::move(text));
    item.dialog = holder;
    view.items.push_back(std::move(item));
  }
}

namespace {
// Read clockwise from the top, as a sighted player scans a tile.
constexpr int kReadingOrder[] = {3, 0, 1, 2};
constexpr const char* kSideName[] = {"right", "down", "left", "up"};

std::vector<int> opensOf(const TileModel& tile) {
  const Openings o = openingsOf(tile.type(), tile.direction());
  // Only the first `count` entries are openings; the rest of the array is zeros, which would read
  // as "right".
  return {o.dirs.begin(), o.dirs.begin() + o.count};
}

const char* shapeName(std::int32_t type) {
  switch (shapeOf(type)) {
    case Shape::Single: return "single";
    case Shape::Straight: return "straight";
    case Shape::Corner: return "corner";
    case Shape::Tee: return "tee";
    case Shape::Cross: return "cross";
    default: return "empty";
  }
}
}  // namespace

std::string opensText(const std::vector<int>& directions) {
  std::vector<const char*> sides;
  for (int d : kReadingOrder)
    if (std::find(directions.begin(), directions.end(), d) != directions.end()) sides.push_back(kSideName[d]);
  std::string out;
  // With three sides, k = 1 gets ", " and k = 2, the last, gets " and ".
  for (std::size_t k = 0; k < sides.size(); ++k) {
    if (k > 0) out += k + 1 == sides.size() ? " and " : ", ";
    out += sides[k];
  }
  return out.empty() ? "nowhere" : out;
}

std::string tileText(const TileModel* tile, bool locked) {
  if (!tile || kindOf(tile->type()) == Kind::Blank) return "empty";
  std::string out;
  switch (kindOf(tile->type())) {
    case Kind::House: out = "house, "; break;
    case Kind::End: out = "end, "; break;
    default: out = std::string(shapeName(tile->type())) + ", "; break;
  }
  out += "opens " + opensText(opensOf(*tile));
  // The house is where the flow starts: it is always joined.
  out += kindOf(tile->type()) == Kind::House || tile->status() == 1 ? ", joined" : ", not joined";
  if (locked) out += ", locked";
  return out;
}

std::string cellLabel(const GameModel& model, int i, int j, bool locked) {
  // Up is i + 1, so the highest i is the top row: with 6 rows, i = 5 reads "Row 1" and i = 0 "Row
  // 6".
  return "Row " + std::to_string(model.row() - i) + ", column " + std::to_string(j + 1) + ": " +
         tileText(model.tile(i, j), locked);
}

std::string turnText(const GameModel& model, int i, int j, std::string_view verb) {
  // Reads the statuses as they stand. PlaySession::turn leaves them to scan(), so scan first, or
  // the count belongs to the board before the turn.
  int ends = 0, reached = 0;
  for (const auto& t : model.tileModels())
    if (t && kindOf(t->type()) == Kind::End) {
      ++ends;
      reached += t->status() == 1;
    }
  const TileModel* tile = model.tile(i, j);
  return std::string(verb) + "; now opens " + (tile ? opensText(opensOf(*tile)) : "nowhere") + "; " +
         std::to_string(reached) + " of " + std::to_string(ends) + " ends reached";
}

std::string solvedText(int moves, std::optional<int> par, int stars) {
  // Stars are told only together with a par, so without one the `stars` argument is ignored.
  std::string out = "Solved in " + std::to_string(moves) + (moves == 1 ? " move" : " moves");
  if (par) out += ", par " + std::to_string(*par) + ", " + std::to_string(stars) + (stars == 1 ? " star" : " stars");
  return out;
}

}  // namespace bm
