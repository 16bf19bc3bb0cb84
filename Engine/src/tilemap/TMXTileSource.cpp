/*
 * Turns a gid into a texture and a pixel rectangle in it. The gid becomes an id local to its set,
 * an animated tile is swapped for its first frame, and the set's kind then decides between
 * computing a cell of a sheet and looking up a picture of its own. `out` is written only when the
 * result is Found.
 */
#include "tilemap/TMXTileSource.h"

#include "eng/tilemap/TMXTiledMap.h"

namespace eng::detail {

namespace {
// 64-bit throughout: a stray gid far beyond the set must not overflow.
bool insidePicture(int64_t x, int64_t y, int64_t w, int64_t h, const Texture& picture) {
  return x >= 0 && y >= 0 && w > 0 && h > 0 && x + w <= picture.pixelWidth() && y + h <= picture.pixelHeight();
}

TMXTileLookup fromSheet(const TmxTileset& set, uint32_t localId, Texture* picture, TMXTileSource& out) {
  if (!picture) return TMXTileLookup::PictureMissing;
  // This also keeps a zero column count out of the divisions below. A tile count of 0 sets no
  // limit, leaving insidePicture to decide.
  if (set.tileWidth <= 0 || set.tileHeight <= 0 || set.columns <= 0 ||
      (set.tileCount > 0 && localId >= static_cast<uint32_t>(set.tileCount)))
    return TMXTileLookup::NoSuchTile;
  const int64_t col = localId % static_cast<uint32_t>(set.columns);
  const int64_t row = localId / static_cast<uint32_t>(set.columns);
  // With 8 columns, 16-pixel tiles, margin 1 and spacing 2, local id 10 is column 2, row 1: x = 1
  // + 2 * 18 = 37, y = 19.
  const int64_t x = set.margin + col * (set.tileWidth + set.spacing);
  const int64_t y = set.margin + row * (set.tileHeight + set.spacing);
  if (!insidePicture(x, y, set.tileWidth, set.tileHeight, *picture)) return TMXTileLookup::NoSuchTile;
  out.texture = picture;
  out.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(set.tileWidth),
                  static_cast<float>(set.tileHeight));
  return TMXTileLookup::Found;
}

TMXTileLookup fromCollection(const TmxTileset& set, uint32_t localId,
                             const std::map<uint32_t, RefPtr<Texture>>& pictures, TMXTileSource& out) {
  auto image = set.tileImages.find(localId);
  if (image == set.tileImages.end()) return TMXTileLookup::NoSuchTile;
  auto picture = pictures.find(localId);
  if (picture == pictures.end()) return TMXTileLookup::PictureMissing;
  Texture& texture = *picture->second;
  const TmxTileImage& img = image->second;
  // A sub-rectangle of 0 reaches the picture's edge.
  const int64_t w = img.rectWidth > 0 ? img.rectWidth : int64_t(texture.pixelWidth()) - img.x;
  // With y = 16 in a picture 64 high this leaves 48; a start at or past the edge leaves 0 or less,
  // which insidePicture refuses.
  const int64_t h = img.rectHeight > 0 ? img.rectHeight : int64_t(texture.pixelHeight()) - img.y;
  if (!insidePicture(img.x, img.y, w, h, texture)) return TMXTileLookup::NoSuchTile;
  out.texture = &texture;
  out.rect = Rect(static_cast<float>(img.x), static_cast<float>(img.y), static_cast<float>(w), static_cast<float>(h));
  return TMXTileLookup::Found;
}
}  // namespace

TMXTileLookup findTMXTileSource(const TMXMapShared& shared, const TmxTileset& set, uint32_t gid, TMXTileSource& out) {
  // The index comes from the address of `set`, so it must be the element inside
  // shared.data.tilesets, not a copy.
  const size_t index = static_cast<size_t>(&set - shared.data.tilesets.data());
  uint32_t localId = gid - set.firstGid;
  // Tiled draws an animated tile as its first frame when time stands still.
  if (auto frame = set.firstFrames.find(localId); frame != set.firstFrames.end()) localId = frame->second;
  if (set.isImageCollection()) return fromCollection(set, localId, shared.tilePictures[index], out);
  return fromSheet(set, localId, shared.pictures[index].get(), out);
}

}  // namespace eng::detail
