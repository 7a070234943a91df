#pragma once
// The desk's stamp: it rests at upPos and comes down on the ticket at downPos.
#include "engine/component.h"
#include "engine/math.h"

class TicketStamp : public engine::Component {
 public:
  engine::Vec3 upPos;
  engine::Vec3 downPos;
};
