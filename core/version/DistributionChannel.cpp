#include "core/version/DistributionChannel.h"

namespace DistributionChannel {

bool hasAppStoreReceipt() { return false; }

bool allowsUpdateChecks(bool appAllows, bool hasReceipt) { return appAllows && !hasReceipt; }

} // namespace DistributionChannel
