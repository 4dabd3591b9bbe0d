#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/base/InputExcerpt.h"
#include "engine/base/Log.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrianglePieces.h"

namespace cf {

static_assert(sizeof(Renderer::PixelVertex) == sizeof(SDL_Vertex));
static_assert(offsetof(Renderer::PixelVertex, r) == offsetof(SDL_Vertex, color));
static_assert(offsetof(Renderer::PixelVertex, u) == offsetof(SDL_Vertex, tex_coord));

const BlendFunc BlendFunc::ALPHA_NON_PREMULTIPLIED{blend::SRC_ALPHA, blend::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ALPHA_PREMULTIPLIED{blend::ONE, blend::ONE_MINUS_SRC_ALPHA};
const BlendFunc BlendFunc::ADDITIVE{blend::SRC_ALPHA, blend::ONE};
const BlendFunc BlendFunc::DISABLE{blend::ONE, blend::ZERO};

int sdlBlendModeFor(const BlendFunc& f) {
  if (f.src == blend::ONE && f.dst == blend::ZERO) return SDL_BLENDMODE_NONE;
  if (f.dst == blend::ONE) return SDL_BLENDMODE_ADD;
  if ((f.src == blend::DST_COLOR && f.dst == blend::ZERO) ||
      (f.src == blend::ZERO && f.dst == blend::SRC_COLOR) ||
      (f.src == blend::DST_COLOR && f.dst == blend::ONE_MINUS_SRC_ALPHA))
    return SDL_BLENDMODE_MOD;
  return SDL_BLENDMODE_BLEND;
}

namespace {

// Cells a span [lo, hi] touches; a span ending exactly on a border does not
// reach into the next cell.
void cellRange(float lo, float hi, int& first, int& last) {
  // Far beyond any drawing, and well inside int: converting a larger float
  // (a damaged document's 1e30) would be undefined.
  constexpr float kFarthestCell = 1.0e6f;
  first = int(std::floor(std::clamp(lo, -kFarthestCell, kFarthestCell)));
  last = int(std::ceil(std::clamp(hi, -kFarthestCell, kFarthestCell))) - 1;
  if (last < first) last = first;
  // Pathological coordinates would make millions of pieces.
  constexpr int kMaxCells = 256;
  if (last - first >= kMaxCells) last = first + kMaxCells - 1;
}

uint8_t toByte(float c) {
  return uint8_t(std::lround(std::clamp(c, 0.f, 255.f)));
}

float clamp01(float t) {
  return std::clamp(t, 0.f, 1.f);
}

CutVertex toCut(const Renderer::PixelVertex& p) {
  return CutVertex{p.x, p.y, float(p.r), float(p.g), float(p.b), float(p.a), p.u, p.v};
}

// Blend modes under which a source of alpha 0 changes nothing.
bool blendKeepsTargetUnderAlphaZero(int mode) {
  return mode == SDL_BLENDMODE_BLEND || mode == SDL_BLENDMODE_ADD;
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdlRenderer) : sdl_(sdlRenderer) {
  SDL_RendererInfo info;
  software_ = sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() {
  // Queued textures go first, while their SDL renderer is still known.
  commands_.clear();
  // The director drops its renderer just before the view destroys the SDL
  // renderer (and with it every SDL texture made for it).
  if (sdl_) Texture2D::rendererWillBeDestroyed(sdl_);
}

void Renderer::clear(const Color4F& color) {
  if (!sdl_ || !rasterizing_) return;
  Color4B c(color);
  SDL_RenderSetClipRect(sdl_, nullptr);
  appliedClip_ = -1;
  SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(sdl_);
}

int Renderer::currentClip() const {
  int clip = clipStack_.empty() ? -1 : clipStack_.back();
  if (clip >= 0 && (clips_[clip].w <= 0 || clips_[clip].h <= 0)) return kClippedAway;
  return clip;
}

void Renderer::addTriangles(Texture2D* tex, const V2F_C4B_T2F* verts, size_t nverts,
                            const uint16_t* indices, size_t nindices, const BlendFunc& blendFunc,
                            const AffineTransform& nodeToWorld, float globalZOrder) {
  if (!rasterizing_ || !verts || nverts == 0) return;
  const int clip = currentClip();
  if (clip == kClippedAway) return;
  const int mode = sdlBlendModeFor(blendFunc);
  const Mesh mesh{verts,
                  nverts,
                  indices,
                  indices ? nindices - nindices % 3 : nverts - nverts % 3,
                  view_ * nodeToWorld,
                  blendKeepsTargetUnderAlphaZero(mode)};
  const size_t firstVertex = vertices_.size(), firstIndex = indices_.size();
  const size_t separatorsBefore = separators_;
  if (!(tex ? queueTextured(tex, mesh) : queueUntextured(mesh)) || indices_.size() == firstIndex) {
    // Bad input draws nothing: SDL would refuse the whole batch over it.
    vertices_.resize(firstVertex);
    indices_.resize(firstIndex);
    separators_ = separatorsBefore;
    return;
  }
  size_t triangles = (indices_.size() - firstIndex) / 3 - (separators_ - separatorsBefore);
  commands_.push_back(Command{globalZOrder, tex, mode, clip, firstIndex,
                              indices_.size() - firstIndex, -1, triangles, -1});
}

Renderer::PixelVertex Renderer::Mesh::pixelVertex(size_t i) const {
  const V2F_C4B_T2F& v = verts[i];
  Vec2 p = toPixels.apply(v.vertices);
  return PixelVertex{p.x,        p.y,        v.colors.r,    v.colors.g,
                     v.colors.b, v.colors.a, v.texCoords.u, v.texCoords.v};
}

size_t Renderer::Mesh::corner(size_t i) const {
  return indices ? indices[i] : i;
}

bool Renderer::Mesh::unseen(size_t firstCorner) const {
  if (!skipClear) return false;
  for (size_t k = 0; k < 3; ++k)
    if (verts[corner(firstCorner + k)].colors.a != 0) return false;
  return true;
}

bool Renderer::queueUntextured(const Mesh& mesh) {
  // One pixel vertex per input vertex, indices kept.
  const int base = int(vertices_.size());
  vertices_.reserve(vertices_.size() + mesh.nverts);
  for (size_t i = 0; i < mesh.nverts; ++i) {
    PixelVertex pv = mesh.pixelVertex(i);
    // A node whose transform has gone bad (a body that blew up) just draws
    // nothing.
    if (!std::isfinite(pv.x) || !std::isfinite(pv.y)) return false;
    // Unused here, but SDL checks the texture coordinates of every vertex of
    // the frame's array on each textured draw: one past [0, 1] would make
    // it refuse all of them.
    pv.u = pv.v = 0;
    vertices_.push_back(pv);
  }
  for (size_t i = 0; i < mesh.count; i += 3) {
    int k[3];
    for (size_t j = 0; j < 3; ++j) {
      size_t idx = mesh.corner(i + j);
      if (idx >= mesh.nverts) return false;
      k[j] = base + int(idx);
    }
    if (!mesh.unseen(i)) pushTriangle(k[0], k[1], k[2], false);
  }
  return true;
}

bool Renderer::queueTextured(Texture2D* tex, const Mesh& mesh) {
  // Textured triangles get their own corners: each one's texture
  // coordinates are fitted to how SDL samples it (finishTextured).
  texels_ = {float(std::max(1, tex->getPixelsWide())), float(std::max(1, tex->getPixelsHigh()))};
  sdlTexels_ = {float(tex->getSDLTextureWidth()), float(tex->getSDLTextureHeight())};
  // SDL samples only inside [0,1]: coordinates beyond it are cut at cell
  // borders.
  bool needsCut = false;
  scratch_.clear();
  for (size_t i = 0; i < mesh.nverts; ++i) {
    scratch_.push_back(mesh.pixelVertex(i));
    const PixelVertex& p = scratch_.back();
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
    needsCut = needsCut || !(p.u >= 0 && p.u <= 1 && p.v >= 0 && p.v <= 1);
  }
  for (size_t i = 0; i < mesh.count; ++i)
    if (mesh.corner(i) >= mesh.nverts) return false;
  const CutAxis u{tex->isRepeatS(), texels_.u};
  const CutAxis v{tex->isRepeatT(), texels_.v};
  for (size_t t = 0; t < mesh.count; t += 3) {
    if (mesh.unseen(t)) continue;
    PixelVertex tri[3];
    for (size_t k = 0; k < 3; ++k) tri[k] = scratch_[mesh.corner(t + k)];
    if (needsCut) {
      appendCut(tri, u, v);
    } else {
      CutVertex c[3];
      for (int k = 0; k < 3; ++k) c[k] = toCut(tri[k]);
      appendTextured(c);
    }
  }
  return true;
}

void Renderer::addQuad(Texture2D* tex, const V2F_C4B_T2F (&quad)[4], const BlendFunc& blendFunc,
                       const AffineTransform& nodeToWorld, float globalZOrder) {
  if (!rasterizing_) return;
  if (tex && queueCopy(tex, quad, blendFunc, nodeToWorld, globalZOrder)) return;
  static constexpr uint16_t kQuadIndices[6] = {0, 1, 2, 3, 2, 1};
  addTriangles(tex, quad, 4, kQuadIndices, 6, blendFunc, nodeToWorld, globalZOrder);
}

bool Renderer::queueCopy(Texture2D* tex, const V2F_C4B_T2F (&q)[4], const BlendFunc& blendFunc,
                         const AffineTransform& nodeToWorld, float globalZOrder) {
  const Color4B c = q[0].colors;
  if (!(q[1].colors == c && q[2].colors == c && q[3].colors == c)) return false;
  const AffineTransform m = view_ * nodeToWorld;
  const Vec2 bl = m.apply(q[0].vertices), br = m.apply(q[1].vertices);
  const Vec2 tl = m.apply(q[2].vertices), tr = m.apply(q[3].vertices);
  const Tex2F &tbl = q[0].texCoords, &tbr = q[1].texCoords;
  const Tex2F &ttl = q[2].texCoords, &ttr = q[3].texCoords;
  constexpr float kSamePixel = 1e-3f;
  auto same = [](float a, float b, float tolerance) { return std::fabs(a - b) <= tolerance; };
  // Upright: the left corners share x, the top ones y; unmirrored: left is
  // left and top is up (pixels grow downward), and the texture agrees.
  if (!(same(bl.x, tl.x, kSamePixel) && same(br.x, tr.x, kSamePixel) &&
        same(bl.y, br.y, kSamePixel) && same(tl.y, tr.y, kSamePixel) && tl.x < tr.x &&
        tl.y < bl.y && ttl.u == tbl.u && ttr.u == tbr.u && ttl.v == ttr.v && tbl.v == tbr.v))
    return false;
  if (!(std::isfinite(tl.x) && std::isfinite(tl.y) && std::isfinite(br.x) && std::isfinite(br.y)))
    return false;
  // The source rect in whole texels of the image.
  const float w = float(tex->getPixelsWide()), h = float(tex->getPixelsHigh());
  const float su[2] = {ttl.u * w, ttr.u * w}, sv[2] = {ttl.v * h, tbl.v * h};
  constexpr float kSameTexel = 1e-3f;
  // Inside the image (checked before any conversion to int: a damaged
  // document's 1e30 must not reach one) and on whole texels.
  auto wholeTexels = [&](const float(&s)[2], float size) {
    return s[0] >= -kSameTexel && s[1] <= size + kSameTexel && s[0] < s[1] &&
           same(s[0], std::round(s[0]), kSameTexel) && same(s[1], std::round(s[1]), kSameTexel);
  };
  if (!wholeTexels(su, w) || !wholeTexels(sv, h)) return false;
  const int clip = currentClip();
  const int mode = sdlBlendModeFor(blendFunc);
  if (clip == kClippedAway || (blendKeepsTargetUnderAlphaZero(mode) && c.a == 0))
    return true;  // nothing to see
  QuadCopy copy{
      int(std::lround(su[0])), int(std::lround(sv[0])), 0, 0, tl.x, tl.y, 0, 0, c.r, c.g, c.b, c.a};
  copy.sw = int(std::lround(su[1])) - copy.sx;
  copy.sh = int(std::lround(sv[1])) - copy.sy;
  if (copy.sw <= 0 || copy.sh <= 0) return false;
  float x1 = br.x, y1 = br.y;
  if (software_ && !fitCopyToPixels(copy, x1, y1, clip)) return false;
  copy.dw = x1 - copy.dx;
  copy.dh = y1 - copy.dy;
  if (copy.dw <= 0 || copy.dh <= 0) return true;  // thinner than a pixel
  copies_.push_back(copy);
  commands_.push_back(Command{globalZOrder, tex, mode, clip, 0, 0, -1, 2, int(copies_.size()) - 1});
  return true;
}

bool Renderer::fitCopyToPixels(QuadCopy& copy, float& x1, float& y1, int clip) const {
  // Whole pixels: the ones the quad's triangles would cover. SDL's
  // rasterizer first cuts positions to half pixels (toward zero), then
  // covers the pixels whose centres lie on or after the left and top edges
  // and before the right and bottom ones.
  auto edge = [](float p) { return std::ceil(std::trunc(p * 2) / 2 - 0.5f); };
  copy.dx = edge(copy.dx);
  copy.dy = edge(copy.dy);
  x1 = edge(x1);
  y1 = edge(y1);
  if (x1 - copy.dx == float(copy.sw) && y1 - copy.dy == float(copy.sh)) return true;
  // SDL stretches a copy that reaches past the target or the clip rect
  // through a scratch picture of its whole size, and clips it out of
  // proportion: only stretch what lies inside.
  int x0 = 0, y0 = 0, w = 0, h = 0;
  if (clip >= 0) {
    const ClipRect& r = clips_[clip];
    x0 = r.x;
    y0 = r.y;
    w = r.w;
    h = r.h;
  } else if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) {
    return false;
  }
  return copy.dx >= float(x0) && copy.dy >= float(y0) && x1 <= float(x0 + w) && y1 <= float(y0 + h);
}

void Renderer::pushTriangle(int a, int b, int c, bool separate) {
  indices_.push_back(a);
  indices_.push_back(b);
  indices_.push_back(c);
  if (separate) {
    indices_.push_back(a);
    indices_.push_back(a);
    indices_.push_back(a);
    ++separators_;
  }
}

void Renderer::finishTextured(size_t base) {
  PixelVertex* p = &vertices_[base];
  constexpr float kFlat = 1e-4f;
  // Texture coordinates go from the image's texels to the SDL texture's,
  // which has one extra (repeated) column and row. SDL's software
  // rasterizer maps a triangle's texel span [a, b] onto a .. b - 1;
  // stretching the span by one texel, into that extra column, makes it
  // sample what lies under each pixel. It also draws two triangles that form
  // a screen-aligned rect as one blit (sampling differently, and wrongly for
  // a texture turned by 90°), so on that renderer every textured triangle is
  // followed by an empty one, which keeps pairs from being recognised.
  const bool fit = software_;
  constexpr float kBias = 1e-3f;  // SDL truncates texel positions
  for (int axis = 0; axis < 2; ++axis) {
    float n = axis ? texels_.v : texels_.u, sdlN = axis ? sdlTexels_.v : sdlTexels_.u;
    float s[3];
    for (int k = 0; k < 3; ++k) s[k] = (axis ? p[k].v : p[k].u) * n;
    if (fit) {
      float lo = std::min({s[0], s[1], s[2]}), hi = std::max({s[0], s[1], s[2]});
      float span = hi - lo;
      if (span > kFlat)
        for (float& t : s) t = lo + (t - lo) * (span + 1) / span;
    }
    for (int k = 0; k < 3; ++k) {
      float t = std::min(1.f, (s[k] + kBias) / sdlN);
      (axis ? p[k].v : p[k].u) = t;
    }
  }
  int b = int(base);
  pushTriangle(b, b + 1, b + 2, software_);
}

void Renderer::appendTextured(const CutVertex (&tri)[3]) {
  auto push = [this](const CutVertex* c) {
    size_t base = vertices_.size();
    for (int k = 0; k < 3; ++k)
      vertices_.push_back(PixelVertex{c[k].x, c[k].y, toByte(c[k].r), toByte(c[k].g),
                                      toByte(c[k].b), toByte(c[k].a), c[k].u, c[k].v});
    finishTextured(base);
  };
  if (!software_ || fitsSoftwareRaster(tri, texels_.u, texels_.v)) {
    push(tri);
    return;
  }
  // Too big for SDL's software rasterizer in one piece.
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0) return;
  pieces_.clear();
  if (!splitForSoftwareRaster(tri, texels_.u, texels_.v, w, h, pieces_)) return;
  for (size_t i = 0; i + 2 < pieces_.size(); i += 3) push(&pieces_[i]);
}

void Renderer::appendCut(const PixelVertex* tri, const CutAxis& axisU, const CutAxis& axisV) {
  // A piece's coordinate inside its cell. Clamped axes show the edge texel
  // beyond [0,1], sampled at its centre.
  auto inCell = [](float c, int cell, const CutAxis& axis) {
    if (axis.repeat) return clamp01(c - float(cell));
    if (cell < 0) return 0.5f / axis.texels;
    if (cell > 0) return 1.f - 0.5f / axis.texels;
    return clamp01(c);
  };
  auto appendInCell = [&](const CutVertex& a, const CutVertex& b, const CutVertex& c, int cu,
                          int cv) {
    CutVertex piece[3] = {a, b, c};
    for (CutVertex& p : piece) {
      p.u = inCell(p.u, cu, axisU);
      p.v = inCell(p.v, cv, axisV);
    }
    appendTextured(piece);
  };
  auto cells = [](float lo, float hi, const CutAxis& axis, int& first, int& last) {
    if (axis.repeat) {
      cellRange(lo, hi, first, last);
    } else {
      first = lo < 0 ? -1 : 0;
      last = hi > 1 ? 1 : 0;
      if (lo > 1) first = 1;
      if (hi < 0) last = -1;
    }
  };
  // Keeps the part of `poly` inside the cell; clamped axes have open outer
  // cells.
  auto clipToCell = [](std::vector<CutVertex>& poly, std::vector<CutVertex>& tmp, CutCoord coord,
                       int cell, const CutAxis& axis) {
    bool hasLo = axis.repeat || cell >= 0, hasHi = axis.repeat || cell <= 0;
    float lo = axis.repeat ? float(cell) : (cell > 0 ? 1.f : 0.f);
    float hi = axis.repeat ? float(cell + 1) : (cell < 0 ? 0.f : 1.f);
    if (hasLo) {
      clipHalf(poly, tmp, coord, lo, true);
      poly.swap(tmp);
    }
    if (hasHi && poly.size() >= 3) {
      clipHalf(poly, tmp, coord, hi, false);
      poly.swap(tmp);
    }
  };

  float umin = std::min({tri[0].u, tri[1].u, tri[2].u});
  float umax = std::max({tri[0].u, tri[1].u, tri[2].u});
  float vmin = std::min({tri[0].v, tri[1].v, tri[2].v});
  float vmax = std::max({tri[0].v, tri[1].v, tri[2].v});
  if (!std::isfinite(umin + umax + vmin + vmax)) return;
  int u0, u1, v0, v1;
  cells(umin, umax, axisU, u0, u1);
  cells(vmin, vmax, axisV, v0, v1);

  std::vector<CutVertex> whole{toCut(tri[0]), toCut(tri[1]), toCut(tri[2])};
  if (u0 == u1 && v0 == v1) {  // inside one cell: shift, no cut
    appendInCell(whole[0], whole[1], whole[2], u0, v0);
    return;
  }
  std::vector<CutVertex> column, piece, tmp;
  for (int cu = u0; cu <= u1; ++cu) {
    column = whole;
    if (u0 != u1) clipToCell(column, tmp, CutCoord::U, cu, axisU);
    if (column.size() < 3) continue;
    for (int cv = v0; cv <= v1; ++cv) {
      piece = column;
      if (v0 != v1) clipToCell(piece, tmp, CutCoord::V, cv, axisV);
      for (size_t k = 1; k + 1 < piece.size(); ++k)
        appendInCell(piece[0], piece[k], piece[k + 1], cu, cv);
    }
  }
}

void Renderer::addCustomCommand(float globalZOrder, std::function<void(SDL_Renderer*)> callback) {
  if (!callback || !rasterizing_) return;
  int clip = clipStack_.empty() ? -1 : clipStack_.back();
  customs_.push_back(std::move(callback));
  commands_.push_back(Command{globalZOrder, nullptr, SDL_BLENDMODE_BLEND, clip, 0, 0,
                              int(customs_.size()) - 1, 0, -1});
}

void Renderer::pushClipRect(const Rect& worldRect) {
  Vec2 c[4] = {view_.apply({worldRect.getMinX(), worldRect.getMinY()}),
               view_.apply({worldRect.getMaxX(), worldRect.getMinY()}),
               view_.apply({worldRect.getMinX(), worldRect.getMaxY()}),
               view_.apply({worldRect.getMaxX(), worldRect.getMaxY()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  int ix0 = int(std::lround(x0)), iy0 = int(std::lround(y0));
  int ix1 = int(std::lround(x1)), iy1 = int(std::lround(y1));
  if (!clipStack_.empty()) {
    const ClipRect& outer = clips_[clipStack_.back()];
    ix0 = std::max(ix0, outer.x);
    iy0 = std::max(iy0, outer.y);
    ix1 = std::min(ix1, outer.x + outer.w);
    iy1 = std::min(iy1, outer.y + outer.h);
  }
  clips_.push_back(ClipRect{ix0, iy0, std::max(0, ix1 - ix0), std::max(0, iy1 - iy0)});
  clipStack_.push_back(int(clips_.size()) - 1);
}

void Renderer::popClipRect() {
  if (!clipStack_.empty()) clipStack_.pop_back();
}

void Renderer::applyClip(int clip) {
  if (clip == appliedClip_) return;
  appliedClip_ = clip;
  if (clip < 0) {
    SDL_RenderSetClipRect(sdl_, nullptr);
  } else {
    const ClipRect& c = clips_[clip];
    SDL_Rect r{c.x, c.y, c.w, c.h};
    SDL_RenderSetClipRect(sdl_, &r);
  }
}

void Renderer::drawBatch(Texture2D* texture, int blendMode, int clip) {
  if (batchIndices_.empty()) return;
  applyClip(clip);
  SDL_Texture* t = texture ? texture->getSDLTexture(sdl_) : nullptr;
  if (texture && !t) {
    batchIndices_.clear();
    batchTriangles_ = 0;
    return;
  }
  if (t)
    SDL_SetTextureBlendMode(t, SDL_BlendMode(blendMode));
  else
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BlendMode(blendMode));
  SDL_RenderGeometry(sdl_, t, reinterpret_cast<const SDL_Vertex*>(vertices_.data()),
                     int(vertices_.size()), batchIndices_.data(), int(batchIndices_.size()));
  ++drawCalls_;
  drawnTriangles_ += unsigned(batchTriangles_);
  batchTriangles_ = 0;
  batchIndices_.clear();
}

void Renderer::drawCopy(const Command& c) {
  applyClip(c.clip);
  SDL_Texture* t = c.texture->getSDLTexture(sdl_);
  if (!t) return;
  const QuadCopy& q = copies_[size_t(c.copy)];
  SDL_SetTextureBlendMode(t, SDL_BlendMode(c.blendMode));
  // SDL takes the modulation when the copy is queued; triangles of the
  // same texture carry their colours in their corners and need it neutral.
  SDL_SetTextureColorMod(t, q.r, q.g, q.b);
  SDL_SetTextureAlphaMod(t, q.a);
  const SDL_Rect src{q.sx, q.sy, q.sw, q.sh};
  const SDL_FRect dst{q.dx, q.dy, q.dw, q.dh};
  SDL_RenderCopyF(sdl_, t, &src, &dst);
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  ++drawCalls_;
  ++copiedQuads_;
  drawnTriangles_ += 2;
}

void Renderer::render() {
  drawCalls_ = 0;
  drawnTriangles_ = 0;
  copiedQuads_ = 0;
  if (sdl_ && rasterizing_ && !commands_.empty()) {
    std::vector<size_t> order(commands_.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](size_t a, size_t b) {
      return commands_[a].globalZ < commands_[b].globalZ;
    });
    appliedClip_ = -2;  // unknown: someone else may have set one
    const Command* open = nullptr;
    for (size_t i : order) {
      const Command& c = commands_[i];
      if (c.custom >= 0) {
        if (open) drawBatch(open->texture.get(), open->blendMode, open->clip);
        open = nullptr;
        applyClip(c.clip);
        customs_[size_t(c.custom)](sdl_);
        appliedClip_ = -2;
        continue;
      }
      if (c.copy >= 0) {
        if (open) drawBatch(open->texture.get(), open->blendMode, open->clip);
        open = nullptr;
        drawCopy(c);
        continue;
      }
      if (open &&
          (open->texture != c.texture || open->blendMode != c.blendMode || open->clip != c.clip)) {
        drawBatch(open->texture.get(), open->blendMode, open->clip);
      }
      open = &c;
      batchTriangles_ += c.triangles;
      batchIndices_.insert(batchIndices_.end(), indices_.begin() + ptrdiff_t(c.firstIndex),
                           indices_.begin() + ptrdiff_t(c.firstIndex + c.indexCount));
    }
    if (open) drawBatch(open->texture.get(), open->blendMode, open->clip);
    applyClip(-1);
    SDL_RenderFlush(sdl_);
  }
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  customs_.clear();
  copies_.clear();
  separators_ = 0;
  clips_.resize(0);
  clipStack_.clear();
}

bool Renderer::saveScreenshot(const std::string& pngPath) {
  if (!sdl_) return false;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(sdl_, &w, &h) != 0 || w <= 0 || h <= 0) return false;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return false;
  bool ok = SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0;
  if (ok) {
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < w; ++x) row[x] |= 0xff000000u;
    }
    ok = IMG_SavePNG(s, pngPath.c_str()) == 0;
  }
  SDL_FreeSurface(s);
  if (!ok)
    logFormat("Renderer", "cannot save screenshot %s",
              inputExcerpt(pngPath, kExcerptPathChars).c_str());
  return ok;
}

}  // namespace cf
