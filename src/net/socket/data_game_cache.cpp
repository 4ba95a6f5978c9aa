#include "net/socket/data_game_cache.h"

#include "core/logging/debugger.h"
#include "core/shell_host.h"
#include "script/override.h"

using runtime::DateTime;

namespace {

template <class Record>
Record TakeOldest(std::deque<Record>& queue, std::mutex& mutex) {
    const std::lock_guard lock(mutex);
    if (queue.empty()) return {};
    Record oldest = std::move(queue.front());
    queue.pop_front();
    return oldest;
}

}  // namespace

std::deque<DataGameCache::DataGame> DataGameCache::s_quData;
std::deque<DataGameCache::SocketEventData> DataGameCache::s_quSocketData;

DataGameCache::DataGame::DataGame() { OVERRIDABLE_NEW(DataGame); }

DataGameCache::DataGame::DataGame(int nType_, int cmdKind_, int cmdID_, std::optional<std::string> bData_, int uSize_,
                                  runtime::DateTime dtInTime_)
    : nType(nType_), cmdKind(cmdKind_), cmdID(cmdID_), bData(std::move(bData_)), uSize(uSize_), dtInTime(dtInTime_) {
    OVERRIDABLE_NEW(DataGame, nType, cmdKind, cmdID, bData, uSize, dtInTime);
}

DataGameCache::SocketEventData::SocketEventData() { OVERRIDABLE_NEW(SocketEventData); }

DataGameCache::SocketEventData::SocketEventData(int nType_, int nEventCode_, int nResultCode_,
                                                runtime::DateTime dtInTime_)
    : nType(nType_), nEventCode(nEventCode_), nResultCode(nResultCode_), dtInTime(dtInTime_) {
    OVERRIDABLE_NEW(SocketEventData, nType, nEventCode, nResultCode, dtInTime);
}

DataGameCache::DataGameCache() { OVERRIDABLE_NEW(DataGameCache); }

void DataGameCache::Init(std::function<void()> outOfSizeCallBack, int iMaxMsgSize) {
    OVERRIDABLE_STATIC(Init, outOfSizeCallBack, iMaxMsgSize);
    s_iMaxMsgSize = iMaxMsgSize;
    const std::lock_guard lock(dataLock_);
    AcOutOfSizeCallBack.swap(outOfSizeCallBack);
    s_quData.clear();
}

void DataGameCache::FreeCache() {
    OVERRIDABLE_STATIC(FreeCache);
    ClearData();
    ClearSocketData();
}

void DataGameCache::PushData(int dataType, int cmdKind, int cmdID, const std::string& data, int dataSize) {
    OVERRIDABLE_STATIC(PushData, dataType, cmdKind, cmdID, data, dataSize);
    try {
        // Made before the lock is taken, so that the scripts' reads do not wait for the copy.
        DataGame record(dataType, cmdKind, cmdID, data, dataSize, DateTime::Now());
        if (const std::lock_guard lock(dataLock_); s_quData.size() < s_iMaxSize) {
            return s_quData.push_back(std::move(record));
        } else if (!AcOutOfSizeCallBack) {
            return;
        }
        // The action holds no copy of the script's function, which this thread must not release.
        ShellHost::Get().QueueMainThread([] {
            if (const auto callBack = AcOutOfSizeCallBack) callBack();
        });
    } catch (const std::exception& error) {
        Debugger::LogError("Exception in PushData:" + runtime::FullTextOf(error));
    }
}

DataGameCache::DataGame DataGameCache::ReadData() {
    OVERRIDABLE_STATIC(ReadData);
    return TakeOldest(s_quData, dataLock_);
}

int DataGameCache::GetDataCount() {
    OVERRIDABLE_STATIC(GetDataCount);
    const std::lock_guard lock(dataLock_);
    return static_cast<int>(s_quData.size());
}

bool DataGameCache::CanRead() {
    OVERRIDABLE_STATIC(CanRead);
    return GetDataCount() > 0;
}

void DataGameCache::ClearData() {
    OVERRIDABLE_STATIC(ClearData);
    // The packets are freed after the lock, which the I/O thread would otherwise wait for meanwhile.
    std::deque<DataGame> dropped;
    const std::lock_guard lock(dataLock_);
    dropped.swap(s_quData);
}

void DataGameCache::PushSocketEventData(int socketType, int nEventCode, int nResultCode) {
    OVERRIDABLE_STATIC(PushSocketEventData, socketType, nEventCode, nResultCode);
    try {
        const std::lock_guard lock(eventLock_);
        s_quSocketData.push_back({socketType, nEventCode, nResultCode, DateTime::Now()});
    } catch (const std::exception& error) {
        Debugger::LogError("Exception in PushSocketEventData:" + runtime::FullTextOf(error));
    }
}

DataGameCache::SocketEventData DataGameCache::ReadSocketData() {
    OVERRIDABLE_STATIC(ReadSocketData);
    return TakeOldest(s_quSocketData, eventLock_);
}

bool DataGameCache::CanReadSocket() {
    OVERRIDABLE_STATIC(CanReadSocket);
    const std::lock_guard lock(eventLock_);
    return !s_quSocketData.empty();
}

void DataGameCache::ClearSocketData() {
    OVERRIDABLE_STATIC(ClearSocketData);
    const std::lock_guard lock(eventLock_);
    s_quSocketData.clear();
}
