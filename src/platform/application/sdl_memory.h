#pragma once

namespace varelon {

/// From now on, for the rest of the process, SDL's blocks of PageAllocator::kMappedBytes or more (the
/// pictures that SDL_image decodes a page into on a worker, surfaces) are pages mapped for themselves, which
/// go back to the system as they are freed, as the game's own pixel buffers do. Left to the general heap, a
/// few of them freed would make it keep every later one's space, a worker's heap above all, and a window's
/// memory would grow with each scene. Blocks that SDL had before are freed as before.
void MapSdlsLargeBlocks();

} // namespace varelon
