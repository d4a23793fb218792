#pragma once
// The assets the first screen does not need (the other screens' art, the sounds) come in a
// second package, fetched once the first screen stands (rest_assets.js unpacks it into the
// assets folder). Until it is in, a screen that needs it waits under its fade, and the sound
// waits too.
namespace bm {

// Starts the fetch; after a failed one, starts it again.
void fetchRestAssets();
// Whether the second package is unpacked.
bool restAssetsIn();

}  // namespace bm
