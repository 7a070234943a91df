#pragma once
// The main screen of a city scene, built in two steps around the load:
// the frame with the `GameUI` component registers before persistence loads
// (the load may open the welcome-back dialog), and the panels whose buttons
// read the loaded state come after it.
void BuildMainScreenFrame(int cityIndex);
void BuildCityPanels(int cityIndex);
