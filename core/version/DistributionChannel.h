#pragma once

// Tells a store build from a direct download, which alone may check the maker's site for updates.
namespace DistributionChannel {

// Linux stores install their own updates without a receipt the application could read, so a
// build here never has one.
bool hasAppStoreReceipt();

bool allowsUpdateChecks(bool appAllows, bool hasReceipt);

} // namespace DistributionChannel
