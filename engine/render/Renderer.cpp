#include "engine/render/Renderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/render/Texture2D.h"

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

// A corner while a triangle is being cut at texture-cell borders: every
// attribute as a float so that cut points interpolate all of them.
struct CutVertex {
  float x, y, r, g, b, a, u, v;
};

CutVertex lerp(const CutVertex& p, const CutVertex& q, float t) {
  return {p.x + (q.x - p.x) * t, p.y + (q.y - p.y) * t, p.r + (q.r - p.r) * t,
          p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t,
          p.u + (q.u - p.u) * t, p.v + (q.v - p.v) * t};
}

float coord(const CutVertex& p, bool alongV) {
  return alongV ? p.v : p.u;
}

// Keeps the part of the convex polygon `in` where the coordinate is >= lo
// (keepAbove) or <= lo (otherwise).
void clipHalf(const std::vector<CutVertex>& in, std::vector<CutVertex>& out, bool alongV,
              float bound, bool keepAbove) {
  out.clear();
  size_t n = in.size();
  for (size_t i = 0; i < n; ++i) {
    const CutVertex& p = in[i];
    const CutVertex& q = in[(i + 1) % n];
    float dp = keepAbove ? coord(p, alongV) - bound : bound - coord(p, alongV);
    float dq = keepAbove ? coord(q, alongV) - bound : bound - coord(q, alongV);
    if (dp >= 0) out.push_back(p);
    if ((dp >= 0) != (dq >= 0)) out.push_back(lerp(p, q, dp / (dp - dq)));
  }
}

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

}  // namespace

Renderer::Renderer(SDL_Renderer* sdlRenderer) : sdl_(sdlRenderer) {
  SDL_RendererInfo info;
  software_ = sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

Renderer::~Renderer() {
  for (Command& c : commands_)
    if (c.texture) c.texture->release();
  // The director drops its renderer just before the view destroys the SDL
  // renderer (and with it every SDL texture made for it).
  if (sdl_) Texture2D::rendererWillBeDestroyed(sdl_);
}

void Renderer::clear(const Color4F& color) {
  if (!sdl_) return;
  Color4B c(color);
  SDL_RenderSetClipRect(sdl_, nullptr);
  appliedClip_ = -1;
  SDL_SetRenderDrawColor(sdl_, c.r, c.g, c.b, c.a);
  SDL_RenderClear(sdl_);
}

void Renderer::addTriangles(Texture2D* tex, const V2F_C4B_T2F* verts, size_t nverts,
                            const uint16_t* indices, size_t nindices, const BlendFunc& blendFunc,
                            const AffineTransform& nodeToWorld, float globalZOrder) {
  if (!verts || nverts == 0) return;
  int clip = clipStack_.empty() ? -1 : clipStack_.back();
  if (clip >= 0 && (clips_[clip].w <= 0 || clips_[clip].h <= 0)) return;

  const AffineTransform m = view_ * nodeToWorld;
  const size_t count = indices ? nindices - nindices % 3 : nverts - nverts % 3;
  const size_t firstIndex = indices_.size();
  const size_t separatorsBefore = separators_;

  auto pixelVertex = [&](const V2F_C4B_T2F& v) {
    Vec2 p = m.apply(v.vertices);
    return PixelVertex{p.x,        p.y,        v.colors.r,    v.colors.g,
                       v.colors.b, v.colors.a, v.texCoords.u, v.texCoords.v};
  };

  // SDL samples only inside [0,1]: coordinates beyond it are cut at cell
  // borders, which only textured geometry can need.
  bool needsCut = false;
  if (tex) {
    for (size_t i = 0; i < nverts && !needsCut; ++i) {
      const Tex2F& t = verts[i].texCoords;
      needsCut = !(t.u >= 0 && t.u <= 1 && t.v >= 0 && t.v <= 1);
    }
  }

  if (!tex) {
    // Untextured: one pixel vertex per input vertex, indices kept.
    const int base = int(vertices_.size());
    vertices_.reserve(vertices_.size() + nverts);
    for (size_t i = 0; i < nverts; ++i) {
      PixelVertex pv = pixelVertex(verts[i]);
      // SDL refuses a whole call over one bad number; a node whose transform
      // has gone bad (a body that blew up) just draws nothing.
      if (!std::isfinite(pv.x) || !std::isfinite(pv.y)) {
        vertices_.resize(size_t(base));
        return;
      }
      vertices_.push_back(pv);
    }
    for (size_t i = 0; i < count; i += 3) {
      int k[3];
      for (int j = 0; j < 3; ++j) {
        size_t idx = indices ? indices[i + j] : i + j;
        if (idx >= nverts) {  // a bad index would make SDL refuse the whole batch
          indices_.resize(firstIndex);
          vertices_.resize(size_t(base));
          return;
        }
        k[j] = base + int(idx);
      }
      pushTriangle(k[0], k[1], k[2], false);
    }
  } else {
    // Textured triangles get their own corners: each one's texture
    // coordinates are fitted to how SDL samples it (finishTextured).
    texels_ = {float(std::max(1, tex->getPixelsWide())), float(std::max(1, tex->getPixelsHigh()))};
    sdlTexels_ = {float(tex->getSDLTextureWidth()), float(tex->getSDLTextureHeight())};
    scratch_.clear();
    for (size_t i = 0; i < nverts; ++i) {
      scratch_.push_back(pixelVertex(verts[i]));
      if (!std::isfinite(scratch_.back().x) || !std::isfinite(scratch_.back().y)) return;
    }
    for (size_t i = 0; i < count; ++i) {
      if ((indices ? indices[i] : i) >= nverts) return;
    }
    const CutAxis u{tex->isRepeatS(), texels_.u};
    const CutAxis v{tex->isRepeatT(), texels_.v};
    for (size_t t = 0; t < count; t += 3) {
      PixelVertex tri[3];
      for (int k = 0; k < 3; ++k) tri[k] = scratch_[indices ? indices[t + k] : t + k];
      if (needsCut) {
        appendCut(tri, u, v);
      } else {
        size_t base = vertices_.size();
        vertices_.insert(vertices_.end(), tri, tri + 3);
        finishTextured(base);
      }
    }
  }

  if (indices_.size() == firstIndex) return;
  if (tex) tex->retain();
  size_t triangles = (indices_.size() - firstIndex) / 3 - (separators_ - separatorsBefore);
  commands_.push_back(Command{globalZOrder, tex, sdlBlendModeFor(blendFunc), clip, firstIndex,
                              indices_.size() - firstIndex, -1, triangles});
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

void Renderer::appendCut(const PixelVertex* tri, const CutAxis& axisU, const CutAxis& axisV) {
  auto toCut = [](const PixelVertex& p) {
    return CutVertex{p.x, p.y, float(p.r), float(p.g), float(p.b), float(p.a), p.u, p.v};
  };
  // A piece's coordinate inside its cell. Clamped axes show the edge texel
  // beyond [0,1], sampled at its centre.
  auto inCell = [](float c, int cell, const CutAxis& axis) {
    if (axis.repeat) return clamp01(c - float(cell));
    if (cell < 0) return 0.5f / axis.texels;
    if (cell > 0) return 1.f - 0.5f / axis.texels;
    return clamp01(c);
  };
  auto emit = [&](const CutVertex& c, int cu, int cv) {
    vertices_.push_back(PixelVertex{c.x, c.y, toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a),
                                    inCell(c.u, cu, axisU), inCell(c.v, cv, axisV)});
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
  auto clipToCell = [](std::vector<CutVertex>& poly, std::vector<CutVertex>& tmp, bool alongV,
                       int cell, const CutAxis& axis) {
    bool hasLo = axis.repeat || cell >= 0, hasHi = axis.repeat || cell <= 0;
    float lo = axis.repeat ? float(cell) : (cell > 0 ? 1.f : 0.f);
    float hi = axis.repeat ? float(cell + 1) : (cell < 0 ? 0.f : 1.f);
    if (hasLo) {
      clipHalf(poly, tmp, alongV, lo, true);
      poly.swap(tmp);
    }
    if (hasHi && poly.size() >= 3) {
      clipHalf(poly, tmp, alongV, hi, false);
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

  if (u0 == u1 && v0 == v1) {
    // Inside one cell: shift, no cut.
    size_t base = vertices_.size();
    for (int k = 0; k < 3; ++k) emit(toCut(tri[k]), u0, v0);
    finishTextured(base);
    return;
  }

  std::vector<CutVertex> whole{toCut(tri[0]), toCut(tri[1]), toCut(tri[2])};
  std::vector<CutVertex> column, piece, tmp;
  for (int cu = u0; cu <= u1; ++cu) {
    column = whole;
    if (u0 != u1) clipToCell(column, tmp, false, cu, axisU);
    if (column.size() < 3) continue;
    for (int cv = v0; cv <= v1; ++cv) {
      piece = column;
      if (v0 != v1) clipToCell(piece, tmp, true, cv, axisV);
      if (piece.size() < 3) continue;
      for (size_t k = 1; k + 1 < piece.size(); ++k) {
        size_t base = vertices_.size();
        emit(piece[0], cu, cv);
        emit(piece[k], cu, cv);
        emit(piece[k + 1], cu, cv);
        finishTextured(base);
      }
    }
  }
}

void Renderer::addCustomCommand(float globalZOrder, std::function<void(SDL_Renderer*)> callback) {
  if (!callback) return;
  int clip = clipStack_.empty() ? -1 : clipStack_.back();
  customs_.push_back(std::move(callback));
  commands_.push_back(
      Command{globalZOrder, nullptr, SDL_BLENDMODE_BLEND, clip, 0, 0, int(customs_.size()) - 1, 0});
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

void Renderer::render() {
  drawCalls_ = 0;
  drawnTriangles_ = 0;
  if (sdl_ && !commands_.empty()) {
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
        if (open) drawBatch(open->texture, open->blendMode, open->clip);
        open = nullptr;
        applyClip(c.clip);
        customs_[size_t(c.custom)](sdl_);
        appliedClip_ = -2;
        continue;
      }
      if (open &&
          (open->texture != c.texture || open->blendMode != c.blendMode || open->clip != c.clip)) {
        drawBatch(open->texture, open->blendMode, open->clip);
      }
      open = &c;
      batchTriangles_ += c.triangles;
      batchIndices_.insert(batchIndices_.end(), indices_.begin() + ptrdiff_t(c.firstIndex),
                           indices_.begin() + ptrdiff_t(c.firstIndex + c.indexCount));
    }
    if (open) drawBatch(open->texture, open->blendMode, open->clip);
    applyClip(-1);
    SDL_RenderFlush(sdl_);
  }
  for (Command& c : commands_)
    if (c.texture) c.texture->release();
  commands_.clear();
  vertices_.clear();
  indices_.clear();
  customs_.clear();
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
  bool ok =
      SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
      IMG_SavePNG(s, pngPath.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) SDL_Log("Renderer: cannot save screenshot %s", pngPath.c_str());
  return ok;
}

}  // namespace cf
