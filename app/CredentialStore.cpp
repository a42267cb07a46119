/*
 * Gives the interface an out-of-line virtual destructor, so derived stores can be deleted through
 * a base pointer.
 */
#include "app/CredentialStore.h"

namespace app {

CredentialStore::~CredentialStore() = default;

} // namespace app
