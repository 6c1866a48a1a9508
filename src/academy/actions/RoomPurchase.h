// The room purchases' former shape, kept as a name: a room's purchase is a paid action that plans afresh at every
// call (academy/actions/PaidActions.h), run by RunPurchase or Apply.
#pragma once

#include "academy/actions/PaidActions.h"

using RoomPurchase = PaidAction;
