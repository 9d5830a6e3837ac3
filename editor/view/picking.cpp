/*
 * Keeps the pick kinds in registration order, plus a binary tree over the drawing area that stores
 * each inserted object's screen rectangle, widened by kPickMargin, as an item. Each node keeps its
 * items in a list sorted along its split line, and a divided node holds only items that straddle
 * its split; a leaf divides when it is full. create_pick_root must run before insert_pick_item,
 * and rebuild_pick_index frees the tree and clears the objects' links to their items before making
 * a fresh root. A click walks the point's path kind by kind until a callback takes it, while a
 * rubber band collects the objects wholly inside it and toggles each one once.
 */
#include "editor/view/picking.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "editor/model/entry.h"
#include "editor/view/palette.h"
#include "editor/view/system_drawing.h"
#include "editor/view/view.h"
#include "platform/kvx/entry.h"
#include "platform/vemowin/entry.h"

namespace editor::view {

using namespace model;

namespace vw = platform::vemowin;

namespace {

constexpr int kClickTolerance = 8;  // pixels a press may move and still be a click

// The index owns its tree.
struct Index {
    // Null until create_pick_root runs; the tree is freed with the index.
    PickNode* root = nullptr;
    Index() = default;
    Index(const Index&) = delete;
    Index& operator=(const Index&) = delete;
    ~Index();
};

}  // namespace

// The pick kinds and the pick index of an editor.
struct PickParts {
    std::vector<PickType> types;
    Index index;
};

namespace {

PickParts& parts(Editor& editor) { return editor.pick.get(); }
std::vector<PickType>& pick_types(Editor& editor) { return parts(editor).types; }
Index& index(Editor& editor) { return parts(editor).index; }

// Row splits (kind 1) sort their lists by left, column splits (kind 2) by top.
bool divides_rows(const PickNode& n) { return std::abs(n.split) == 1; }
// The sign of split marks the node's state: negative is a leaf, positive a divided node. Magnitude
// 1 divides by y at split_at, magnitude 2 divides by x.
int sort_key(const PickNode& n, const PickItem& item) { return divides_rows(n) ? item.left : item.top; }

PickNode* new_pick_node(int left, int top, int right, int bottom) {
    PickNode* n = allocate_record<PickNode>();
    n->left = static_cast<std::int16_t>(left);
    n->top = static_cast<std::int16_t>(top);
    n->right = static_cast<std::int16_t>(right);
    n->bottom = static_cast<std::int16_t>(bottom);
    // Divided across its longer side; a square one at a row.
    n->split = right - left > bottom - top ? -2 : -1;
    return n;
}

void add_to_node(PickNode* node, PickItem* item) {
    const int key = sort_key(*node, *item);
    PickItem* before = nullptr;
    PickItem* after = node->items;
    // Walks past every item whose key is not above the new one, so items with equal keys keep
    // their insertion order.
    while (after && sort_key(*node, *after) <= key) {
        before = after;
        after = after->next;
    }
    item->prev = before;
    item->next = after;
    (before ? before->next : node->items) = item;
    if (after) after->prev = item;
    item->node = node;
    ++node->count;
}

// A leaf too thin across its split direction to be divided keeps any number of items: its
// children could not be smaller than itself.
bool can_divide(const PickNode& n) { return divides_rows(n) ? n.bottom - n.top >= 2 : n.right - n.left >= 2; }

// Which child an item lies wholly in: low, high, or none (it straddles the line).
PickNode* side_of(const PickNode& n, const PickItem& item) {
    const int from = divides_rows(n) ? item.top : item.left;
    const int to = divides_rows(n) ? item.bottom : item.right;
    // Example: a row split at 272 sends an item spanning rows 280 to 300 to the high child and one
    // spanning 100 to 271 to the low child; an item spanning 260 to 290 returns null and stays in
    // the node.
    if (from >= n.split_at) return n.high;
    if (to < n.split_at) return n.low;
    return nullptr;
}

void divide(PickNode* n) {
    // Turning the sign positive marks the node as divided and keeps its direction.
    n->split = static_cast<std::int16_t>(-n->split);
    if (divides_rows(*n)) {
        // Example: rows 44 to 500 split at 272, giving children 44 to 271 and 272 to 500. With
        // bottom - top of 1, split_at would equal top and the low child would be empty, hence
        // can_divide.
        n->split_at = static_cast<std::int16_t>((n->top + n->bottom) / 2);
        n->low = new_pick_node(n->left, n->top, n->right, n->split_at - 1);
        n->high = new_pick_node(n->left, n->split_at, n->right, n->bottom);
    } else {
        n->split_at = static_cast<std::int16_t>((n->left + n->right) / 2);
        n->low = new_pick_node(n->left, n->top, n->split_at - 1, n->bottom);
        n->high = new_pick_node(n->split_at, n->top, n->right, n->bottom);
    }
    // next is saved before the item is moved, because moving relinks it into the child's list.
    // Items that straddle the line stay in this node.
    for (PickItem* item = n->items; item;) {
        PickItem* next = item->next;
        if (PickNode* child = side_of(*n, *item)) {
            unlink_pick_item(item);
            add_to_node(child, item);
        }
        item = next;
    }
}

void free_tree(PickNode* n) {
    if (!n) return;
    free_tree(n->low);
    free_tree(n->high);
    for (PickItem* item = n->items; item;) {
        PickItem* next = item->next;
        delete item;
        item = next;
    }
    delete n;
}

Index::~Index() { free_tree(root); }

bool contains(const PickItem& item, int x, int y) {
    return x >= item.left && x <= item.right && y >= item.top && y <= item.bottom;
}

const PickType* active_type(Editor& editor, int kind) {
    const PickType* t = pick_type(editor, kind);
    return t && !t->ignore ? t : nullptr;
}

// Walks one kind along the point's path; true when a callback took the click.
bool pick_kind_at(Editor& editor, const PickType& type, int x, int y) {
    // Each node on the path is scanned, because items kept at divided nodes straddle the line and
    // may still hold the point.
    for (PickNode* n = index(editor).root; n;) {
        for (PickItem* item = n->items; item; item = item->next) {
            // The list is sorted by this key, so once an item starts past the point no later item
            // can contain it.
            if (divides_rows(*n) ? item->left > x : item->top > y) break;
            if (item->kind == type.id && contains(*item, x, y) && type.callback(item->object, x, y)) return true;
        }
        if (n->split < 0) break;
        // A point lying on split_at belongs to the high child, matching side_of.
        n = (divides_rows(*n) ? y : x) >= n->split_at ? n->high : n->low;
    }
    return false;
}

struct Query {
    int left, top, right, bottom;
    bool meets(const PickNode& n) const {
        return n.left <= right && n.right >= left && n.top <= bottom && n.bottom >= top;
    }
    bool holds(const PickItem& i) const {
        return i.left >= left && i.right <= right && i.top >= top && i.bottom <= bottom;
    }
};

void collect_in(Editor& editor, const PickNode* n, const Query& q, std::vector<std::pair<int, void*>>& found) {
    if (!n || !q.meets(*n)) return;
    const bool rows = divides_rows(*n);
    // A straddling item at a divided node can lie wholly in the query only when the query itself
    // crosses split_at, so otherwise the scan is skipped. Leaves are always scanned, and both
    // children are still visited below.
    const bool scan = n->split < 0 || (rows ? q.top < n->split_at && n->split_at <= q.bottom
                                            : q.left < n->split_at && n->split_at <= q.right);
    for (PickItem* item = scan ? n->items : nullptr; item; item = item->next) {
        if (rows ? item->left > q.right : item->top > q.bottom) break;
        if (!q.holds(*item) || !active_type(editor, item->kind)) continue;
        const std::pair<int, void*> object{item->kind, item->object};
        // An object with two items (a node load with a moment) is toggled once.
        if (std::find(found.begin(), found.end(), object) == found.end()) found.push_back(object);
    }
    if (n->split > 0) {
        collect_in(editor, n->low, q, found);
        collect_in(editor, n->high, q, found);
    }
}

// Drawn in XOR mode, a second call with the same corners erases the rectangle.
void draw_xor_rectangle(int x0, int y0, int x1, int y1) {
    vw::pxLine_(x0, y0, x1, y0);
    vw::pxLine_(x1, y0, x1, y1);
    vw::pxLine_(x1, y1, x0, y1);
    vw::pxLine_(x0, y1, x0, y0);
}

}  // namespace

int register_pick_type(Editor& editor, PickCallback callback) {
    std::vector<PickType>& types = editor.pick.get().types;
    PickType t;
    // Ids start at 1 and equal position + 1, so pick_type finds a kind by index and 0 never names
    // a kind.
    t.id = static_cast<std::int16_t>(types.size() + 1);
    t.callback = std::move(callback);
    types.push_back(std::move(t));
    return types.back().id;
}

const PickType* pick_type(Editor& editor, int id) {
    std::vector<PickType>& types = pick_types(editor);
    return id >= 1 && id <= static_cast<int>(types.size()) ? &types[static_cast<std::size_t>(id - 1)] : nullptr;
}

void Set_Ignore_Pickstate(Editor& editor, int id, int value) {
    const PickType* t = pick_type(editor, id);
    // An unknown id is printed as a line and otherwise ignored.
    if (!t) {
        char line[64];
        std::snprintf(line, sizeof line, "Set_Ignore_Pickstate: unknown typ: %d", id);
        platform::kvx::print_line(line);
        return;
    }
    pick_types(editor)[static_cast<std::size_t>(id - 1)].ignore = static_cast<std::int16_t>(value);
}

void register_load_picture_pick(Editor& editor, PickCallback callback) {
    int& kind = pick_kinds(editor).load_picture;
    // Zero means not registered yet, so repeated calls keep the first kind and its callback.
    if (!kind) kind = register_pick_type(editor, std::move(callback));
}

void create_pick_root(Editor& editor) {
    const ViewState& v = editor.view;
    index(editor).root = new_pick_node(v.left, v.top, v.right, v.bottom);
}

void rebuild_pick_index(Editor& editor) {
    free_tree(index(editor).root);
    index(editor).root = nullptr;
    // The objects' links to their items are cleared because the items they point to were just
    // freed.
    for (Node& n : editor.model.nodes) n.pick_item = nullptr;
    for (Beam& b : editor.model.beams) b.pick_item = nullptr;
    for (LoadPicture& p : editor.load_model.load_pictures) p.pick_item = p.second_pick_item = nullptr;
    create_pick_root(editor);
}

const PickNode* pick_root(Editor& editor) { return index(editor).root; }

PickItem* insert_pick_item(Editor& editor, int kind, void* object, int x1, int y1, int x2, int y2) {
    PickNode* n = index(editor).root;
    // Returns null when there is no root or the rectangle lies wholly outside it; a rectangle only
    // partly outside is still stored.
    if (!n || x1 > n->right || x2 < n->left || y1 > n->bottom || y2 < n->top) return nullptr;
    PickItem* item = allocate_record<PickItem>();
    item->kind = static_cast<std::int16_t>(kind);
    item->object = object;
    // Example: x1 = 100 and x2 = 120 give an item from 96 to 124, and this widened rectangle
    // decides which child holds it.
    item->left = static_cast<std::int16_t>(x1 - kPickMargin);
    item->top = static_cast<std::int16_t>(y1 - kPickMargin);
    item->right = static_cast<std::int16_t>(x2 + kPickMargin);
    item->bottom = static_cast<std::int16_t>(y2 + kPickMargin);
    for (;;) {
        if (n->split > 0) {
            PickNode* child = side_of(*n, *item);
            if (!child) break;
            n = child;
            continue;
        }
        // A full leaf that can divide is divided, and the loop goes on from it as a divided node,
        // so the item may sink further. A thin leaf simply grows past capacity.
        if (n->count < kLeafCapacity || !can_divide(*n)) break;
        divide(n);
    }
    add_to_node(n, item);
    return item;
}

void pick_at(Editor& editor, int x, int y) {
    const PickNode* root = index(editor).root;
    if (!root || x < root->left || x > root->right || y < root->top || y > root->bottom) return;
    // Kinds are tried in registration order, and the first callback that takes the click ends the
    // pick.
    for (std::size_t k = 0; k < pick_types(editor).size(); ++k) {
        const PickType type = pick_types(editor)[k];
        if (!type.ignore && pick_kind_at(editor, type, x, y)) return;
    }
}

void pick_in_rectangle(Editor& editor, int x1, int y1, int x2, int y2) {
    // The band is normalised and widened by the same margin as the items, so an object whose drawn
    // rectangle lies inside the band still qualifies.
    const Query q{std::min(x1, x2) - kPickMargin, std::min(y1, y2) - kPickMargin, std::max(x1, x2) + kPickMargin,
                  std::max(y1, y2) + kPickMargin};
    std::vector<std::pair<int, void*>> found;
    collect_in(editor, index(editor).root, q, found);
    // Collection ends before any callback runs, and each object gets a single toggle call.
    for (const auto& [kind, object] : found)
        if (const PickType* t = active_type(editor, kind)) t->callback(object, -1, -1);
}

void deselect_all(Editor& editor) {
    push_viewport(editor, kDrawingArea);
    for (std::size_t k = 0; k < pick_types(editor).size(); ++k) {
        const PickType type = pick_types(editor)[k];
        if (type.ignore) continue;
        for (const SelectionEntry* e = selection_entries(editor).head(); e;) {
            // next is read before the callback runs, because the callback may unlink the entry
            // while deselecting it.
            const SelectionEntry* next = e->next;
            if (e->kind == type.id) type.callback(e->object, -1, -1);
            e = next;
        }
    }
    pop_viewport(editor);
}

bool follow_press(int x0, int y0, int left, int top, int right, int bottom, int* x1, int* y1) {
    *x1 = x0, *y1 = y0;
    while (vw::_M_LEFT) {
        vw::Get_Mouse_Event_();
        // Moves within kClickTolerance of the press point, e.g. from (200, 150) to (206, 155),
        // still count as a click.
        if (std::abs(vw::_M_XPOS - x0) <= kClickTolerance && std::abs(vw::_M_YPOS - y0) <= kClickTolerance) continue;
        vw::Pop_Mouse_Move_Restriction_(left, top, right, bottom);
        drag_rubber_band(x0, y0, x1, y1);
        vw::Push_Mouse_Move_Restriction_();
        return true;
    }
    // The button was released without leaving the tolerance: this is a click, and x1, y1 stay at
    // the press point.
    return false;
}

void select_by_drag(Editor& editor) {
    const int x0 = vw::_M_XPOS, y0 = vw::_M_YPOS;
    int x1 = x0, y1 = y0;
    const ViewState& v = editor.view;
    const bool band = follow_press(x0, y0, v.left, v.top, v.right, v.bottom, &x1, &y1);
    push_viewport(editor, kDrawingArea);
    if (band)
        pick_in_rectangle(editor, x0, y0, x1, y1);
    else
        pick_at(editor, vw::_M_XPOS, vw::_M_YPOS);
    pop_viewport(editor);
}

void drag_rubber_band(int x0, int y0, int* x1, int* y1) {
    vw::Get_Mouse_Event_();
    int ex = vw::_M_XPOS, ey = vw::_M_YPOS;
    vw::pxFgc_(palette::white);
    vw::msVisi_(-1);
    vw::pxSBop_(vw::kRasterXor);
    draw_xor_rectangle(x0, y0, ex, ey);
    while (vw::_M_LEFT) {
        vw::pxSBop_(vw::kRasterCopy);
        vw::Get_Mouse_Event_();
        vw::pxSBop_(vw::kRasterXor);
        // An unchanged position redraws nothing. Otherwise the old outline is erased by drawing it
        // again, then the new one is drawn.
        if (vw::_M_XPOS == ex && vw::_M_YPOS == ey) continue;
        draw_xor_rectangle(x0, y0, ex, ey);
        ex = vw::_M_XPOS;
        ey = vw::_M_YPOS;
        draw_xor_rectangle(x0, y0, ex, ey);
    }
    // Erases the last outline before copy mode returns.
    draw_xor_rectangle(x0, y0, ex, ey);
    vw::pxSBop_(vw::kRasterCopy);
    vw::msVisi_(0);
    *x1 = ex;
    *y1 = ey;
}

}  // namespace editor::view
