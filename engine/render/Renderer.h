#pragma once
// Collects the drawing of one frame as commands, then draws them in global
// z order. Vertices arrive in node space and are taken to pixels here
// (node → world points → pixels), so nodes never deal with the screen.
// Consecutive triangle commands that share texture, blend and clip go out in
// one SDL_RenderGeometry call.
//
// Two ways to the screen:
// - Quads (addQuad) that land on the screen upright and unmirrored, in one
//   colour, showing a whole-texel rect of their texture, are one
//   SDL_RenderCopyF each. On SDL's software renderer that is a blit: about
//   eight times faster than the same quad as two triangles (a 560 × 320
//   image), and safe at any size. The copy covers the pixels the two
//   triangles would and, texel for pixel, shows the same colours (blending
//   of texels with alpha of their own may round one or two steps apart).
//   Stretched copies also honour the texture's filter, which SDL's software
//   rasterizer ignores (it always takes the nearest texel).
// - Everything else is triangles. On the software renderer big textured
//   triangles are cut into pieces first (TrianglePieces.h: SDL 2.26 crashes
//   on them otherwise).
// Triangles and quads whose corners all have alpha 0 are dropped when their
// blend mode would leave the target as it is (BLEND, ADD).
//
// A renderer that is not rasterizing (setRasterizing) queues nothing at all.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Geometry.h"

struct SDL_Renderer;

namespace cf {

class Texture2D;
struct CutVertex;

struct Tex2F {
  float u = 0, v = 0;
  constexpr Tex2F() = default;
  constexpr Tex2F(float u_, float v_) : u(u_), v(v_) {}
};

struct V2F_C4B_T2F {
  Vec2 vertices;
  Color4B colors;
  Tex2F texCoords;
};

// Blend factors with the values the familiar GL names carry, so that
// documents and code can speak of "source alpha, one minus source alpha".
namespace blend {
constexpr uint32_t ZERO = 0;
constexpr uint32_t ONE = 1;
constexpr uint32_t SRC_COLOR = 0x0300;
constexpr uint32_t ONE_MINUS_SRC_COLOR = 0x0301;
constexpr uint32_t SRC_ALPHA = 0x0302;
constexpr uint32_t ONE_MINUS_SRC_ALPHA = 0x0303;
constexpr uint32_t DST_ALPHA = 0x0304;
constexpr uint32_t ONE_MINUS_DST_ALPHA = 0x0305;
constexpr uint32_t DST_COLOR = 0x0306;
constexpr uint32_t ONE_MINUS_DST_COLOR = 0x0307;
}  // namespace blend

struct BlendFunc {
  uint32_t src = blend::SRC_ALPHA;
  uint32_t dst = blend::ONE_MINUS_SRC_ALPHA;

  constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
  constexpr bool operator!=(const BlendFunc& o) const { return !(*this == o); }

  static const BlendFunc ALPHA_NON_PREMULTIPLIED;  // (SRC_ALPHA, ONE_MINUS_SRC_ALPHA)
  static const BlendFunc ALPHA_PREMULTIPLIED;      // (ONE, ONE_MINUS_SRC_ALPHA)
  static const BlendFunc ADDITIVE;                 // (SRC_ALPHA, ONE)
  static const BlendFunc DISABLE;                  // (ONE, ZERO)
};

// The SDL blend mode a blend function is drawn with. SDL's software renderer
// knows only the standard modes, so every function maps to the closest one:
// a destination factor of ONE → ADD; (DST_COLOR, ZERO), (ZERO, SRC_COLOR)
// and (DST_COLOR, ONE_MINUS_SRC_ALPHA) → MOD; (ONE, ZERO) → NONE; the rest
// → BLEND. Images carry straight alpha, so the premultiplied function blends
// like the straight one.
int sdlBlendModeFor(const BlendFunc& func);

class Renderer {
 public:
  explicit Renderer(SDL_Renderer* sdlRenderer);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  SDL_Renderer* getSDLRenderer() const { return sdl_; }

  // World points → pixels (y flipped for the screen). The director sets it
  // each frame from the design resolution.
  void setViewTransform(const AffineTransform& worldPointsToPixels) { view_ = worldPointsToPixels; }
  const AffineTransform& getViewTransform() const { return view_; }

  // Clears the whole target (ignores the clip stack).
  void clear(const Color4F& color);

  // Queues triangles. `indices` index into `verts`; with no indices the
  // vertices are taken three at a time. Vertex positions are in node space
  // and are mapped by `nodeToWorld` then by the view transform. Texture
  // coordinates outside [0,1] are drawn as the texture's wrap modes say:
  // tiled on an axis that repeats, the edge texel on one that clamps.
  void addTriangles(Texture2D* texOrNull, const V2F_C4B_T2F* verts, size_t nverts,
                    const uint16_t* indices, size_t nindices, const BlendFunc& blend,
                    const AffineTransform& nodeToWorld, float globalZOrder);

  // Queues a quad given by its corners bottom-left, bottom-right, top-left,
  // top-right (Sprite's order). Drawn as one copy when it can be (see the
  // top of this file): its corners must map to a pixel rect with the
  // texture's top-left at the top-left, u and v inside [0, 1] and on whole
  // texels of the image (within 0.001), one colour on all four corners. On
  // the software renderer the rect goes to the whole pixels its triangles
  // would cover, and a stretched copy must also lie inside the target and
  // the clip rect (SDL clips stretched blits out of proportion and through
  // a scratch picture of their whole size). Any other quad goes to
  // addTriangles as two triangles.
  void addQuad(Texture2D* texOrNull, const V2F_C4B_T2F (&quad)[4], const BlendFunc& blend,
               const AffineTransform& nodeToWorld, float globalZOrder);

  // Queues a callback that runs during render() at its place in the sorted
  // order (for drawing that needs SDL directly).
  void addCustomCommand(float globalZOrder, std::function<void(SDL_Renderer*)> callback);

  // Clip rectangles in world points, nested: each push intersects with the
  // enclosing one. They apply to commands queued while they are pushed.
  void pushClipRect(const Rect& worldRect);
  void popClipRect();

  // Stable-sorts the queued commands by global z, draws them and empties the
  // queue. Does not present.
  void render();

  // Off: a frame nobody will see. Nothing is queued (custom commands do not
  // run either), clear() and render() touch no pixel, so the frame costs
  // only the visit of the tree. Headless runs switch it off for the frames
  // no screenshot takes (Director::setRasterizing).
  void setRasterizing(bool on) { rasterizing_ = on; }
  bool isRasterizing() const { return rasterizing_; }

  // Reads the whole target and writes it as an opaque PNG, as a window
  // would show it: the target's alpha is no part of the picture (SDL's
  // blitters leave it a step or two under 255 where translucent texels were
  // copied onto opaque pixels).
  bool saveScreenshot(const std::string& pngPath);

  // Figures of the last render().
  unsigned getDrawCalls() const { return drawCalls_; }
  // Quads drawn as copies count as their two triangles.
  unsigned getDrawnTriangles() const { return drawnTriangles_; }
  unsigned getCopiedQuads() const { return copiedQuads_; }
  size_t getQueuedCommandCount() const { return commands_.size(); }

  // Same layout as SDL_Vertex (checked in the source), kept here so that
  // this header does not pull in SDL.
  struct PixelVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
  };

 private:
  struct Command {
    float globalZ;
    RefPtr<Texture2D> texture;  // held while queued
    int blendMode;
    int clip;  // index into clips_, -1 for none
    size_t firstIndex, indexCount;
    int custom;        // index into customs_, -1 for triangles
    size_t triangles;  // drawn ones, without separators
    int copy;          // index into copies_, -1 for triangles
  };
  struct QuadCopy {
    int sx, sy, sw, sh;    // texels of the image
    float dx, dy, dw, dh;  // pixels
    uint8_t r, g, b, a;
  };
  struct ClipRect {
    int x, y, w, h;  // pixels
  };

  struct CutAxis {
    bool repeat;
    float texels;  // texture size along the axis
  };
  // A mesh being queued: its vertices, which corners make its triangles,
  // and how they reach pixels.
  struct Mesh {
    const V2F_C4B_T2F* verts;
    size_t nverts;
    const uint16_t* indices;  // null: vertices three at a time
    size_t count;             // corners, a multiple of three
    AffineTransform toPixels;
    bool skipClear;  // triangles with alpha 0 everywhere change nothing
    PixelVertex pixelVertex(size_t vertex) const;
    size_t corner(size_t i) const;
    bool unseen(size_t firstCorner) const;
  };
  static constexpr int kClippedAway = -3;  // an empty clip rect is pushed
  int currentClip() const;
  bool queueUntextured(const Mesh& mesh);
  bool queueTextured(Texture2D* tex, const Mesh& mesh);
  bool fitCopyToPixels(QuadCopy& copy, float& x1, float& y1, int clip) const;
  bool queueCopy(Texture2D* tex, const V2F_C4B_T2F (&quad)[4], const BlendFunc& blend,
                 const AffineTransform& nodeToWorld, float globalZOrder);
  void appendCut(const PixelVertex* tri, const CutAxis& u, const CutAxis& v);
  void appendTextured(const CutVertex (&tri)[3]);
  void pushTriangle(int a, int b, int c, bool separate);
  void finishTextured(size_t firstVertex);
  void drawBatch(Texture2D* texture, int blendMode, int clip);
  void drawCopy(const Command& c);
  void applyClip(int clip);

  SDL_Renderer* sdl_;
  AffineTransform view_;
  std::vector<Command> commands_;
  std::vector<PixelVertex> vertices_;
  std::vector<int> indices_;
  std::vector<std::function<void(SDL_Renderer*)>> customs_;
  std::vector<QuadCopy> copies_;
  std::vector<ClipRect> clips_;
  std::vector<int> clipStack_;
  std::vector<int> batchIndices_;
  std::vector<PixelVertex> scratch_;
  std::vector<CutVertex> pieces_;
  Tex2F texels_, sdlTexels_;  // texture being queued: image and SDL sizes
  bool software_ = false;
  bool rasterizing_ = true;
  size_t separators_ = 0;
  size_t batchTriangles_ = 0;
  int appliedClip_ = -2;
  unsigned drawCalls_ = 0;
  unsigned drawnTriangles_ = 0;
  unsigned copiedQuads_ = 0;
};

}  // namespace cf
