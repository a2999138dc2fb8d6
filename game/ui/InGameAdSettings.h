#pragma once

#include "engine/content/ConfigAsset.h"

// The ad switches the game manager reads at the moment of each placement. All off unless the
// asset sets them.
class InGameAdSettings : public engine::ConfigAsset {
public:
    bool bannerActive = false;
    bool showInMenu = false;      // banner on every Menu entry (with bannerActive)
    bool showInGameplay = false;  // keep the banner during a run (else hidden at run start)
    bool interActive = false;
    bool finishLevelInter = false; // interstitial after a won level (with interActive)
    bool retryLevelInter = false;  // interstitial on retry (with interActive)
    bool rewardedActive = false;   // rewarded videos for the skip
    bool crossPromotion = false;   // hide the cross-promotion at run start
};
