/*
 * Deletes a counted object as soon as its last holder lets go.
 */
#include "Engine/Base/Ref.h"

namespace vorpa {

void RefCounted::letGo() {
    if (--_holders == 0) delete this;
}

}  // namespace vorpa
