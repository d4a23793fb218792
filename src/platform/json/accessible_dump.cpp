/*
 * Turns a view of the shown screen into an ordered JSON object, whose members keep the order they
 * are assigned in. The engine overload first has the view filled, then passes it to the view
 * overload, which does the writing.
 */
#include "platform/json/accessible_dump.h"

#include "engine/engine.h"
#include "platform/json/game_dump.h"

namespace bm {

using nlohmann::ordered_json;

ordered_json dumpAccessible(const AccessibleView& view) {
  ordered_json out;
  out["screen"] = view.screen;
  out["rows"] = view.rows;
  out["cols"] = view.cols;
  ordered_json items = ordered_json::array();
  for (const AccessibleItem& it : view.items) {
    ordered_json o;
    o["name"] = it.name;
    o["role"] = it.role;
    o["label"] = it.label;
    if (!it.dialog.empty()) o["dialog"] = it.dialog;
    o["box"] = ordered_json::array({roundForDump(it.x), roundForDump(it.y), roundForDump(it.w), roundForDump(it.h)});
    // An item with a negative row gets neither member, while row 0 is written.
    if (it.row >= 0) {
      o["row"] = it.row;
      o["col"] = it.col;
    }
    items.push_back(std::move(o));
  }
  out["items"] = std::move(items);
  out["said"] = view.said;
  return out;
}

ordered_json dumpAccessible(Engine& engine) {
  AccessibleView view;
  // Without a description the result is JSON null, not an object with empty members.
  if (!describeShownScreen(engine, view)) return nullptr;
  return dumpAccessible(view);
}

std::optional<AccessAction> accessActionFromName(std::string_view name) {
  if (name == "focus") return AccessAction::Focus;
  if (name == "turn") return AccessAction::Turn;
  if (name == "back") return AccessAction::TurnBack;
  if (name == "lock") return AccessAction::Lock;
  return std::nullopt;
}

}  // namespace bm
