#pragma once
// The rewards that wait in the streets of a city: the courier's visits and
// the bank.
//
// The courier: a bubble over him ("CourierRewardButton") while he brings a
// reward, whose tap opens the main screen's "RewardPanel" dialog; that
// dialog's offers ("CourierAdButton" for the advertisement, and
// "CourierFreeButton" in "CourierFreeOffer", which shows once the scene has
// run two minutes); and the RewardManager that sends him out and pays. The
// dialog's close button sends him home.
//
// The bank: over the built bank its collect button ("BankCollectButton"),
// the amount pop-up ("BankPopUp" with "BankPopUpText"), the fill bar
// ("BankFill") and the "BankMoneyParticle", which the bank's collect
// component (AddRewardSystems) is wired to by name.
//
// Call after the street life and the main screen's dialogs exist and before
// AddRewardSystems; whatever is missing is skipped with a warning.
void BuildStreetRewards(int cityIndex);
