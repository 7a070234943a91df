#pragma once
// How the desktop's stand-in advertisement network treats the player.
//
// Without a network account (no DEPOT_AD_SDK_KEY) nobody pays for an
// advertisement, so the stand-in acts as a real network with nothing booked:
// interstitials never fill (the player-level schedule keeps running and
// simply finds none ready); the rewarded advertisements the player asks for
// still fill, since the bonuses depend on them, but each is a short stand-in
// that says what it is and closes by itself after kShortRewardedSeconds.
//
// DEPOT_AD_STANDIN=full (or a key) keeps the network's full behaviour: both
// kinds fill at the normal rate, rewarded ones last their full length and a
// window waits for the close button. DEPOT_AD_STANDIN=short asks for the
// short stand-in even with a key.
#include <string_view>

#include "engine/services/ad_network.h"

enum class AdStandIn { Short, Full };

inline constexpr float kShortRewardedSeconds = 5.0f;

// The mode for the given DEPOT_AD_SDK_KEY and DEPOT_AD_STANDIN values (empty
// when unset). An unknown DEPOT_AD_STANDIN value is logged and ignored.
AdStandIn ChooseAdStandIn(std::string_view sdkKey, std::string_view standIn);

// Sets the network up for the mode; the fill rate is left as it is.
void ApplyAdStandIn(AdStandIn mode, engine::AdNetworkSettings& settings);
