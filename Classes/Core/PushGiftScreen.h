#pragma once

namespace vorpa {

/// Marks the screens over which a push message may open its gift: the lobby and the machines derive from it.
class PushGiftScreen {};

}  // namespace vorpa
