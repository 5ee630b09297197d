/*
 * Counts the live scopes, so nested ones keep loading deferred until the last is destroyed.
 */
#include "qeledit/framework/db/DeferredConnections.h"

namespace fw {

namespace {
int scopes = 0;
} // namespace

TDeferredConnections::TDeferredConnections() {
    ++scopes;
}

TDeferredConnections::~TDeferredConnections() {
    --scopes;
}

bool TDeferredConnections::Deferring() {
    return scopes > 0;
}

} // namespace fw
