#pragma once
// The main screen's offers that come and go: the rush hour ("RushHourButton",
// dialog "RushHour") and the golden bus ("GoldenBusButton", dialog
// "SuperBus"). Each offer button is shown and hidden at random by a
// RandomlyRepeatActivate ("RushHourOffer", "GoldenBusOffer"); the Watch
// button of its dialog ("RushHourWatchButton", "GoldenBusWatchButton") can be
// pressed only while a rewarded advertisement is ready, and pressing it
// starts the advertisement:
//
// - rush hour: the reward-information panel offers the rush on its collect
//   button; collecting starts 40 to 59 extra passengers and the offer stays
//   away for a whole hidden phase;
// - golden bus: the next bus sent is the golden bus, which takes everyone
//   waiting in the station.
//
// Call it after the main screen's panels and the reward systems are built
// (the collect button learns the rush offer's timer); whatever is missing is
// skipped with a warning.
void AddTimedOffers(int cityIndex);
