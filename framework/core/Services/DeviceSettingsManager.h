#pragma once
// What the device says about itself that the start-up needs. On the desktop nothing needs a
// runtime permission: saved data lives in the user's own data folder.

namespace MWCore
{

class DeviceSettingsManager
{
public:
    virtual ~DeviceSettingsManager() = default;

    // Whether writing to shared storage needs the player's permission first.
    virtual bool NeedsStoragePermission() const { return false; }
};

} // namespace MWCore
