#include "framework/core/Analytics/FirebaseManager.h"

namespace MWCore::Firebase
{

// No SDK behind these: the start-up and the core call them at their points all the same.
void FirebaseManager::Init(const std::string& /*playerId*/) {}

void FirebaseManager::LogMessage(const std::string& /*message*/) {}

void FirebaseManager::LogException(const std::exception& /*exception*/) {}

void FirebaseManager::OnApplicationPause(bool /*paused*/) {}

} // namespace MWCore::Firebase
