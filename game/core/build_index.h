#pragma once
// Build indices of the game's scenes.
namespace build_index {
constexpr int kBoot = 0;
constexpr int kFirstCity = 1;  // city i is scene i + 1
constexpr int kBurger = 10;
constexpr int kTicket = 11;
constexpr int kExchange = 12;
constexpr int kCount = 13;
constexpr int City(int cityIndex) { return cityIndex + 1; }
constexpr bool IsCity(int buildIndex) { return buildIndex >= kFirstCity && buildIndex < kBurger; }
}  // namespace build_index
