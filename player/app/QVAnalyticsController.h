#pragma once

#include <map>
#include <string>
#include <vector>

// The analytics providers of the mobile stores. The desktop store configures
// none, so the controller stays empty. One instance, created on first use.
class QVAnalyticsController {
public:
    static QVAnalyticsController* getInstance();

    void init();

    const std::string& platformName() const { return platform_; }
    const std::vector<std::string>& providers() const { return providers_; }

private:
    QVAnalyticsController() = default;

    std::string platform_;
    std::vector<std::string> providers_;
    std::map<std::string, std::map<std::string, std::string>> providerSettings_;
};
