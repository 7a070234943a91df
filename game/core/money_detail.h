#pragma once

#include <string>
#include <utility>

// An amount split for display: the amount, its short number ("12.3") and
// its scale word ("K"; empty below 1000). Immutable once built.
class MoneyDetail {
 public:
  MoneyDetail(double number, std::string formattedNumber, std::string scale)
      : number_(number), formattedNumber_(std::move(formattedNumber)), scale_(std::move(scale)) {}

  double Number() const { return number_; }
  const std::string& FormattedNumber() const { return formattedNumber_; }
  const std::string& Scale() const { return scale_; }

 private:
  double number_;
  std::string formattedNumber_;
  std::string scale_;
};
