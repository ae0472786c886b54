#pragma once

// Every record that the client and the backend exchange. The payloads of the message catalogue that are
// records are defined here.
#include "backend/records/ad_records.h"
#include "backend/records/client_records.h"
#include "backend/records/friend_records.h"
#include "backend/records/inventory_records.h"
#include "backend/records/level_records.h"
#include "backend/records/mailbox_records.h"
#include "backend/records/player_records.h"
#include "backend/records/progress_records.h"
