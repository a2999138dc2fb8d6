#pragma once

#include <string>
#include <vector>

// The stage table "StagesInfo": which stage resource (under "Stages/") each stage id names.
//
//     {"stageInfos": [{"id": "LS", "name": "StartGate"}, {"id": "1", "name": "Straight"}]}
class GameInfo {
public:
    class StageInfo {
    public:
        std::string id;
        std::string name;
    };

    std::vector<StageInfo> stageInfos;
};
