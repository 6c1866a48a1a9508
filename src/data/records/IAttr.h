// Marker of the top-level save records (PlayerAttr, SystemInfoAttr, ShopAttr, ...).
#pragma once

struct IAttr {};
