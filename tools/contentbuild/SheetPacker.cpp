/*
 * Assigns each image a place on a sheet by filling rows, and reports the size really used. A first
 * pass totals the padded area, a sort then fixes the placing order, and a last pass moves a cursor
 * along the rows. The sort works on indices, so result.rects stays parallel to items.
 */
#include "tools/contentbuild/SheetPacker.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace cf::content {

PackResult packShelves(const std::vector<PackItem>& items, int padding, int maxWidth) {
  PackResult result;
  result.rects.resize(items.size());
  std::vector<size_t> order;
  long long area = 0;
  int widest = 0;
  for (size_t i = 0; i < items.size(); ++i) {
    result.rects[i].name = items[i].name;
    if (items[i].width <= 0 || items[i].height <= 0) continue;
    order.push_back(i);
    area += static_cast<long long>(items[i].width + padding) * (items[i].height + padding);
    widest = std::max(widest, items[i].width + 2 * padding);
  }
  if (order.empty()) return result;
  // Equal heights fall back to the name, so the layout does not depend on input order unless names
  // repeat too.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    if (items[a].height != items[b].height) return items[a].height > items[b].height;
    return items[a].name < items[b].name;
  });

  // Three 56x56 items with padding 2 have a padded area of 10092, which gives a target of 101 and
  // a sheet width of 128. Two fit the first row, the third goes to y 60, and the result is 118x118
  // because unused width is dropped.
  int target = std::max(widest, static_cast<int>(std::ceil(std::sqrt(double(area)))));
  int sheetWidth = 1;
  while (sheetWidth < target) sheetWidth *= 2;
  if (maxWidth > 0 && sheetWidth > maxWidth) sheetWidth = std::max(maxWidth, widest);

  int x = padding, y = padding, rowHeight = 0, usedWidth = 0;
  for (size_t i : order) {
    const PackItem& it = items[i];
    // The x > padding test keeps a frame that is first in its row from opening another row and
    // leaving an empty one behind.
    if (x + it.width + padding > sheetWidth && x > padding) {
      y += rowHeight + padding;
      x = padding;
      rowHeight = 0;
    }
    result.rects[i] = {it.name, x, y, it.width, it.height};
    x += it.width + padding;
    usedWidth = std::max(usedWidth, x);
    rowHeight = std::max(rowHeight, it.height);
  }
  result.width = usedWidth;
  result.height = y + rowHeight + padding;
  return result;
}

}  // namespace cf::content
