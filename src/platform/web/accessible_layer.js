// Linked after emscripten's glue (--post-js): the page's accessible layer, a DOM beside the
// canvas that mirrors what the game describes (accessible_dom.cpp sends it each time it
// changes): the screen's title, its buttons, its open dialog with its text, the board as a
// grid of cells, and a polite live region for what the game says. The layer is invisible and
// lets every pointer through: sighted play is the canvas's, unchanged. Keys typed inside it
// are its own (the game's keyboard handling never sees them): Tab moves between its items,
// Enter or Space press a button, on a cell Enter or Space turn, Shift+Space turns back, L
// locks and the arrows move between cells (the game's cursor follows); other keys (Escape,
// U, R, H, M, Ctrl+Z) go on to the game as key presses.
Module.accessibleLayer = (() => {
  const root = document.createElement("div");
  root.id = "access";
  const title = document.createElement("h1");
  title.tabIndex = -1;
  const items = document.createElement("div");
  const live = document.createElement("div");
  live.setAttribute("role", "status");
  live.setAttribute("aria-live", "polite");
  root.append(title, items, live);
  const byName = new Map();  // item name -> element
  let cells = new Map();  // "row col" -> cell element, rows counted from the top
  let grid = null;
  let currentCell = null;  // the cell Tab comes back to
  let scale = 1;

  const attach = () => { if (!root.isConnected) document.body.appendChild(root); };
  if (document.body) attach(); else addEventListener("DOMContentLoaded", attach);

  const call = (name, action) => {
    const text = name + "\n" + action;
    const size = lengthBytesUTF8(text) + 1;
    const at = _malloc(size);
    stringToUTF8(text, at, size);
    _bm_web_access(at);
    _free(at);
  };
  const press = (el) => call(el.dataset.name, "press");

  const place = (el, box) => {
    el.style.left = box[0] / scale + "px";
    el.style.top = box[1] / scale + "px";
    el.style.width = box[2] / scale + "px";
    el.style.height = box[3] / scale + "px";
  };

  const make = (item) => {
    let el;
    if (item.role === "button") {
      el = document.createElement("button");
      el.type = "button";
      el.addEventListener("click", () => press(el));
    } else if (item.role === "dialog") {
      el = document.createElement("dialog");
      el.open = true;
      el.append(document.createElement("p"));
    } else if (item.role === "gridcell") {
      el = document.createElement("div");
      el.setAttribute("role", "gridcell");
      el.tabIndex = -1;
      el.addEventListener("focus", () => { currentCell = el; roving(); call(el.dataset.name, "focus"); });
    } else {
      el = document.createElement("p");
    }
    el.dataset.name = item.name;
    el.dataset.role = item.role;
    return el;
  };

  const roving = () => {
    for (const c of cells.values()) c.tabIndex = c === currentCell ? 0 : -1;
  };

  // Puts `wanted` into `parent` in order, moving only what stands out of place (a moved
  // element would lose the focus).
  const arrange = (parent, wanted) => {
    wanted.forEach((el, k) => { if (parent.children[k] !== el) parent.insertBefore(el, parent.children[k] || null); });
    while (parent.children.length > wanted.length) parent.lastChild.remove();
  };

  const update = (view, pixelScale) => {
    scale = pixelScale > 0 ? pixelScale : 1;
    const focusInside = root.contains(document.activeElement) && document.activeElement !== title;
    const hadFocus = focusInside ? document.activeElement : null;
    title.textContent = view ? view.screen : "";
    const seen = new Set();
    const top = [];
    const dialogs = new Map();
    const rows = [];
    for (const item of view ? view.items : []) {
      const key = item.role + ":" + item.name;
      seen.add(key);
      let el = byName.get(key);
      if (!el) byName.set(key, (el = make(item)));
      if (item.role === "dialog") {
        el.setAttribute("aria-label", item.label);
        el.firstChild.textContent = item.label;
        dialogs.set(item.name, [el.firstChild]);
        top.push(el);
      } else if (item.role === "gridcell") {
        el.textContent = item.label;
        el.dataset.row = item.row;
        el.dataset.col = item.col;
        (rows[item.row] = rows[item.row] || []).push(el);
      } else {
        el.textContent = item.label;
        if (item.dialog && dialogs.has(item.dialog)) dialogs.get(item.dialog).push(el);
        else top.push(el);
      }
      place(el, item.box);
    }
    // (No destructuring in loops: emscripten's minifier drops it.)
    for (const key of [...byName.keys()]) if (!seen.has(key)) { byName.get(key).remove(); byName.delete(key); }
    for (const el of top) if (el.dataset.role === "dialog") arrange(el, dialogs.get(el.dataset.name));
    cells = new Map();
    if (rows.length) {
      if (!grid) {
        grid = document.createElement("div");
        grid.setAttribute("role", "grid");
        grid.setAttribute("aria-label", "Board");
      }
      grid.setAttribute("aria-rowcount", view.rows);
      grid.setAttribute("aria-colcount", view.cols);
      const rowEls = rows.map((cellsOfRow, r) => {
        let row = grid.children[r];
        if (!row) { row = document.createElement("div"); row.setAttribute("role", "row"); }
        arrange(row, cellsOfRow);
        for (const c of cellsOfRow) cells.set(c.dataset.row + " " + c.dataset.col, c);
        return row;
      });
      arrange(grid, rowEls);
      if (!currentCell || !currentCell.isConnected || ![...cells.values()].includes(currentCell))
        currentCell = cells.get(Math.floor(view.rows / 2) + " " + Math.floor(view.cols / 2)) || cells.values().next().value;
      top.push(grid);
      roving();
    } else {
      grid = null;
      currentCell = null;
    }
    arrange(items, top);
    // The item that had the focus is gone (a new screen, a dialog opened or closed): the focus
    // goes to the new screen's first item, into the dialog when one is open.
    if (hadFocus && !hadFocus.isConnected) {
      const dialog = items.querySelector("dialog button");
      const first = dialog || items.querySelector("button, [role=gridcell][tabindex='0']");
      (first || title).focus();
    }
  };

  const say = (lines) => {
    for (const line of lines) {
      const p = document.createElement("p");
      p.textContent = line;
      live.append(p);
    }
    while (live.children.length > 6) live.firstChild.remove();
  };

  const keyCodes = { Enter: 13, Escape: 27, Backspace: 8, " ": 32 };
  const forward = (e) => {
    const key = e.key.length === 1 ? e.key.toLowerCase() : e.key;
    const code = keyCodes[key] || (key.length === 1 ? key.charCodeAt(0) : 0);
    if (!code) return false;
    _bm_web_key(code, e.shiftKey ? 1 : 0, e.ctrlKey || e.metaKey ? 1 : 0);
    return true;
  };
  const steps = { ArrowUp: [-1, 0], ArrowDown: [1, 0], ArrowLeft: [0, -1], ArrowRight: [0, 1] };

  const onKey = (e) => {
    if (!root.contains(e.target)) return;
    e.stopPropagation();  // the layer's keys are not the canvas's
    if (e.type !== "keydown") {
      if (e.key === " " && e.target.localName === "button") e.preventDefault();  // no click on its release
      return;
    }
    if (e.key === "Tab") return;  // the browser moves the focus
    const el = e.target;
    const isCell = el.dataset && el.dataset.role === "gridcell";
    if (isCell && steps[e.key]) {
      const step = steps[e.key];
      const next = cells.get(Number(el.dataset.row) + step[0] + " " + (Number(el.dataset.col) + step[1]));
      if (next) next.focus();
      e.preventDefault();
      return;
    }
    if (isCell && (e.key === "Enter" || e.key === " " || e.key === "l" || e.key === "L")) {
      call(el.dataset.name, e.key.toLowerCase() === "l" ? "lock" : e.key === " " && e.shiftKey ? "back" : "turn");
      e.preventDefault();
      return;
    }
    if (el.localName === "button" && (e.key === "Enter" || e.key === " ")) {
      press(el);
      e.preventDefault();
      return;
    }
    if (!e.key.startsWith("Arrow") && forward(e)) e.preventDefault();
  };
  for (const type of ["keydown", "keyup", "keypress"]) addEventListener(type, onKey, true);

  return { update, say, root };
})();
