/*
 * Queues one delayed destroy at start; later changes to destroyTime do nothing.
 */
#include "core/effects/AutoDestroy.h"

#include "engine/kernel/GameObject.h"

void AutoDestroy::onStarted() { engine::destroy(gameObject(), destroyTime); }
