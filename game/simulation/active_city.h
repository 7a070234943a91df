#pragma once
// The city being played: the entry ActiveCityIndex of the live state's
// Cities, or null before a load (or with an index out of range), so the
// station simulation idles instead of reading a city that is not there.
struct NewCityModel;

NewCityModel* ActiveCity();
