#pragma once
// The guided tutorial of a city scene: eight speech-bubble pop-ups
// ("TutorialPopUp1" ... "TutorialPopUp8", each with its DescriptionTimer and
// pointer), the arrows that point at what the player should touch
// ("BusArrow1" over the bus stop and "BusArrow2" over the first bus,
// "BusPanelArrow", "BusCapasityArrow", "StationPanelnArrow",
// "StationCapasityArrow", "MapPanelnArrow", "QuestArrow"), and the
// GuidedTutorial that runs them, wired by name to the main screen's
// dialog panels, the welcome-back panel, the upgrade panels, the plane
// button and the quest-ready and map-ready badges.
//
// Call once the main screen, its dialogs, the upgrade panels, the bonus
// panels and the mini-game entries exist; whatever is missing is skipped
// with a warning.
void BuildCityTutorial();
