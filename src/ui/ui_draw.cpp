/*
 * Builds the frame's draw list from the scene. A walk down the hierarchy gathers panels as layers,
 * widgets as items and textured meshes as renderers, with world matrices, and alphas for the
 * widgets, already worked out. The layers are then ranked and the items and renderers sorted, and
 * one pass merges them, wrapping each layer's widgets in the clips of its panel chain. The
 * gathering buffers are shared between calls, so one build must finish before another starts.
 */
#include "ui/ui_draw.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/game_object.h"
#include "engine/material.h"
#include "engine/mesh.h"
#include "engine/scene.h"
#include "ui/ui_panel.h"
#include "ui/ui_root.h"
#include "ui/ui_widget.h"

namespace zd {
namespace {

// The layer of rank r stands at queue 3000 + r. A mesh with queue 3001 is drawn after layer 1 and
// before layer 2.
constexpr int kFirstLayerQueue = 3000;

// Layers refer to each other by index, since pointers would break when the vector grows during the
// walk.
struct Layer {
    const UIPanel* panel = nullptr;  // null: widgets with no panel
    int parent = -1;                 // enclosing layer
    int depth = 0;
    InstanceId id = 0;
    bool hidden = false;  // a disabled panel hides its own widgets
    Matrix4 world;
    int rank = -1;  // position in drawing order; -1 when it draws nothing and takes no queue
    bool hasItems = false;
};

struct Item {
    int layer;
    int depth;
    // Visiting order, which settles equal depths: the widget met first is drawn first, beneath the
    // later ones.
    uint32_t order;
    UIWidget* widget;
    Matrix4 world;
    float alpha;
};

struct RendererItem {
    const MeshRenderer* renderer;
    int queue;
    InstanceId id;
    Matrix4 world;
};

// Working storage of one build. Reset empties the vectors but they keep their capacity, which
// spares allocations on later frames.
struct Walker {
    std::vector<Layer> layers;
    std::vector<Item> items;
    std::vector<RendererItem> renderers;
    std::vector<int> layerOrder;
    std::vector<int> clipChain;
    uint32_t order = 0;
    int cullingMask = -1;

    void Reset() {
        layers.clear();
        items.clear();
        renderers.clear();
        layerOrder.clear();
        order = 0;
        // Layer 0 has no panel. It gives widgets outside any panel a home and makes index 0 valid
        // for the root objects.
        layers.push_back(Layer{});
    }

    // Matrix, layer and alpha travel down by value, so what one branch changes never reaches its
    // siblings.
    void Visit(GameObject* o, const Matrix4& parentWorld, int layer, float alpha) {
        if (!o->activeSelf()) return;
        const Transform* t = o->transform();
        const Matrix4 world =
            parentWorld * Matrix4::TRS(t->localPosition, t->localEulerAngles, t->localScale);
        const auto& comps = o->components();
        // A panel on the object takes the object's own widgets, so it is looked at first.
        for (const auto& c : comps) {
            if (c->IsDestroyed()) continue;
            if (auto* p = ComponentCast<UIPanel>(c.get())) {
                Layer l;
                l.panel = p;
                l.parent = layer;
                l.depth = p->depth;
                l.id = p->GetInstanceID();
                // A disabled panel still forms a layer, so its widgets are held back instead of
                // falling to the enclosing layer. A panel nested inside has its own flag and can
                // still draw.
                l.hidden = !p->enabled();
                l.world = world;
                layers.push_back(l);
                layer = static_cast<int>(layers.size()) - 1;
                alpha *= p->alpha;
                break;
            }
        }
        float childAlpha = alpha;
        bool groupAlphaTaken = false;
        for (const auto& c : comps) {
            if (c->IsDestroyed() || !c->enabled()) continue;
            if (auto* w = ComponentCast<UIWidget>(c.get())) {
                const float a = alpha * w->alpha();
                // The first enabled widget sets the alpha handed to the children: panel 0.5 times
                // widget 0.5 gives them 0.25. Further widgets on the object multiply the panel's
                // alpha, not the first widget's.
                if (!groupAlphaTaken) {
                    childAlpha = a;
                    groupAlphaTaken = true;
                }
                // Invisible widgets are not listed, but the walk goes on, since meshes further
                // down do not take this alpha.
                if (a > 0 && !layers[layer].hidden) {
                    items.push_back({layer, w->depth, order++, w, world, a});
                    layers[layer].hasItems = true;
                }
            } else if (auto* r = ComponentCast<MeshRenderer>(c.get())) {
                // The mask applies to meshes alone, not to widgets. The & 31 keeps the shift
                // within the bits of an int.
                if ((cullingMask & (1 << (o->layer & 31))) == 0) continue;
                const MaterialPtr& m = r->sharedMaterial();
                if (m && m->mainTexture())
                    renderers.push_back({r, m->renderQueue(), r->GetInstanceID(), world});
            }
        }
        for (Transform* child : t->children())
            if (!child->IsDestroyed()) Visit(child->gameObject(), world, layer, childAlpha);
    }
};

Walker& TheWalker() {
    static Walker w;
    return w;
}

// Draws a mesh as one flat picture: it finds the mapping from texture coordinates to local
// position from a single triangle and applies it to the whole range of coordinates. It returns
// false when there is no mesh, the arrays do not match or no triangle is usable.
bool MeshRendererCommand(const RendererItem& item, const UIView& view, ImageCommand& out) {
    const auto* filter = item.renderer->GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return false;
    const Mesh& mesh = *filter->mesh;
    if (mesh.uv.size() != mesh.vertices.size() || mesh.vertices.size() < 3) return false;
    const int n = static_cast<int>(mesh.vertices.size());
    // The first triangle whose texture coordinates span an area fixes the picture's placement.
    for (size_t i = 0; i + 2 < mesh.triangles.size(); i += 3) {
        const int a = mesh.triangles[i], b = mesh.triangles[i + 1], c = mesh.triangles[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        const Vector2 ua = mesh.uv[a], ub = mesh.uv[b], uc = mesh.uv[c];
        const float du1 = ub.x - ua.x, dv1 = ub.y - ua.y, du2 = uc.x - ua.x, dv2 = uc.y - ua.y;
        // Zero when the three coordinates lie on one line; the mapping then has no single solution
        // and the next triangle is tried.
        const float det = du1 * dv2 - du2 * dv1;
        if (std::fabs(det) < 1e-12f) continue;
        // Each edge equals du times its change in u plus dv times its change in v, and the two
        // equations are solved for du and dv. Corners (0,0), (100,0), (0,50) with coordinates
        // (0,0), (1,0), (0,1) give det 1, du (100,0) and dv (0,50).
        const Vector3 pa = mesh.vertices[a], e1 = mesh.vertices[b] - pa, e2 = mesh.vertices[c] - pa;
        // Position per unit of u (du) and of v (dv) in the mesh's local space.
        const Vector3 du = (e1 * dv2 - e2 * dv1) * (1 / det);
        const Vector3 dv = (e2 * du1 - e1 * du2) * (1 / det);
        float u0 = 1e30f, v0 = 1e30f, u1 = -1e30f, v1 = -1e30f;
        for (const Vector2& uv : mesh.uv) {
            u0 = std::min(u0, uv.x), v0 = std::min(v0, uv.y);
            u1 = std::max(u1, uv.x), v1 = std::max(v1, uv.y);
        }
        // Command space is (u, 1 - v): the picture's top row (v = 1) is its first row.
        const Vector3 origin = pa - du * ua.x - dv * ua.y + dv;
        // In that example the origin is (0,50) and the second axis (0,-50), so row 0 lands on the
        // top edge and row 1 on the bottom.
        const Affine uvToLocal{du.x, du.y, -dv.x, -dv.y, origin.x, origin.y};
        const MaterialPtr& m = item.renderer->sharedMaterial();
        out.texture = m->mainTexture();
        // Flipping v makes the largest v the top: a range of 0.25 to 0.75 gives y 0.25 and height
        // 0.5.
        out.rect = {u0, 1 - v1, u1 - u0, v1 - v0};
        out.transform = view.ToFrame(item.world) * uvToLocal;
        // The material's alpha goes into out.alpha, so the tint carries 1 to avoid counting it
        // twice.
        out.tint = {m->color.r, m->color.g, m->color.b, 1};
        out.alpha = m->color.a;
        out.fill = {};
        return true;
    }
    return false;
}

}  // namespace

void BuildDrawList(DrawList& list, int frameWidth, int frameHeight) {
    list.Clear();
    const Camera* camera = UIRoot::FindUICamera();
    const UIView view = UIView::For(camera, frameWidth, frameHeight);
    Walker& w = TheWalker();
    w.Reset();
    // Without a camera all mask bits are set and no mesh is filtered out.
    w.cullingMask = camera ? camera->cullingMask : -1;
    for (GameObject* o : Scene::Current().Roots()) w.Visit(o, Matrix4::Identity(), 0, 1);

    // Layers in drawing order; the panel-less layer takes a place only when it holds widgets.
    for (int i = 0; i < static_cast<int>(w.layers.size()); ++i)
        if (i > 0 || w.layers[i].hasItems) w.layerOrder.push_back(i);
    // Nesting plays no part here: an inner panel with a lower depth is drawn before its parent.
    // Instance ids settle equal depths, so the order does not flicker between frames.
    std::stable_sort(w.layerOrder.begin(), w.layerOrder.end(), [&](int a, int b) {
        const Layer &la = w.layers[a], &lb = w.layers[b];
        return la.depth != lb.depth ? la.depth < lb.depth : la.id < lb.id;
    });
    for (size_t r = 0; r < w.layerOrder.size(); ++r) w.layers[w.layerOrder[r]].rank = static_cast<int>(r);

    // Leaves each layer's items side by side and in the order of layerOrder, which the single
    // forward cursor below depends on.
    std::sort(w.items.begin(), w.items.end(), [&](const Item& a, const Item& b) {
        const int ra = w.layers[a.layer].rank, rb = w.layers[b.layer].rank;
        if (ra != rb) return ra < rb;
        if (a.depth != b.depth) return a.depth < b.depth;
        return a.order < b.order;
    });
    std::sort(w.renderers.begin(), w.renderers.end(), [](const RendererItem& a, const RendererItem& b) {
        return a.queue != b.queue ? a.queue < b.queue : a.id < b.id;
    });

    size_t nextRenderer = 0;
    // The cursor only moves forward, so each renderer is handled once; one that yields no command
    // is passed over.
    auto drawRenderersBelow = [&](long queue) {
        for (; nextRenderer < w.renderers.size() && w.renderers[nextRenderer].queue < queue; ++nextRenderer) {
            ImageCommand c;
            if (MeshRendererCommand(w.renderers[nextRenderer], view, c)) list.Add(std::move(c));
        }
    };

    size_t item = 0;
    for (size_t r = 0; r < w.layerOrder.size(); ++r) {
        drawRenderersBelow(kFirstLayerQueue + static_cast<long>(r));
        const int li = w.layerOrder[r];
        // A layer without items draws nothing but still uses up its rank, so hiding a panel's
        // widgets does not shift the queues of the layers after it.
        if (item >= w.items.size() || w.items[item].layer != li) continue;
        // Clips of this layer and of every clipping panel above it, outermost first.
        w.clipChain.clear();
        for (int l = li; l >= 0; l = w.layers[l].parent) {
            Rect rect;
            if (w.layers[l].panel && w.layers[l].panel->GetClipRect(rect)) w.clipChain.push_back(l);
        }
        // The chain was gathered from the inside out, so it is pushed in reverse.
        for (auto it = w.clipChain.rbegin(); it != w.clipChain.rend(); ++it) {
            const Layer& cl = w.layers[*it];
            Rect rect;
            cl.panel->GetClipRect(rect);
            PushClipCommand c;
            if (cl.panel->clipping == UIClipping::TextureMask) c.mask = cl.panel->clipTexture;
            // The panel's y points up and the command's down: y 10 with height 100 becomes -110,
            // the top edge, and the scale by -1 below turns it back to 110.
            c.rect = {rect.x, -(rect.y + rect.height), rect.width, rect.height};
            c.transform = view.ToFrame(cl.world) * Affine::Scale(1, -1);
            list.Add(std::move(c));
        }
        for (; item < w.items.size() && w.items[item].layer == li; ++item) {
            const Item& it = w.items[item];
            it.widget->Draw(list, UIDrawContext{view.ToFrame(it.world), it.alpha});
        }
        // One pop for each push, so the next layer and any meshes before it start without these
        // clips.
        for (size_t k = 0; k < w.clipChain.size(); ++k) list.Add(PopClipCommand{});
    }
    drawRenderersBelow(1L << 40);
}

}  // namespace zd
