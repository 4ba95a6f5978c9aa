#pragma once

#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

#include "runtime/base/object.h"
#include "runtime/loop/date_time.h"

enum class EnSocketType { Hall = 0, Room = 1 };
enum class EnSocketEventType { Connect = 0, Close = 1, Read = 2 };

/// The two queues, of packets and of events, that all connections share. Any thread fills them, and the scripts poll
/// them. Reading an empty queue gives a record of zeros.
class DataGameCache final : public runtime::Object {
public:
    struct DataGame {
        DataGame();
        DataGame(int nType, int cmdKind, int cmdID, std::optional<std::string> bData, int uSize,
                 runtime::DateTime dtInTime);

        int nType = 0;
        int cmdKind = 0;
        int cmdID = 0;
        std::optional<std::string> bData;
        int uSize = 0;
        runtime::DateTime dtInTime;
    };

    struct SocketEventData {
        SocketEventData();
        SocketEventData(int nType, int nEventCode, int nResultCode, runtime::DateTime dtInTime);

        int nType = 0;
        int nEventCode = 0;
        int nResultCode = 0;
        runtime::DateTime dtInTime;
    };

    DataGameCache();

    /// Drops the waiting packets. The callback will run on the main thread, once for each packet that finds the queue
    /// full. The count limits nothing.
    static void Init(std::function<void()> outOfSizeCallBack, int iMaxMsgSize);
    static void FreeCache();

    static void PushData(int dataType, int cmdKind, int cmdID, const std::string& data, int dataSize);
    static DataGame ReadData();
    static int GetDataCount();
    static bool CanRead();
    static void ClearData();

    static void PushSocketEventData(int socketType, int nEventCode, int nResultCode);
    static SocketEventData ReadSocketData();
    static bool CanReadSocket();
    static void ClearSocketData();

private:
    static constexpr size_t s_iMaxSize = 300;
    static inline int s_iMaxMsgSize = 300;

    /// The two locks are never held together.
    static inline std::mutex dataLock_;
    static std::deque<DataGame> s_quData;
    /// Changed on the main thread, under the packets' lock.
    static inline std::function<void()> AcOutOfSizeCallBack;

    static inline std::mutex eventLock_;
    static std::deque<SocketEventData> s_quSocketData;
};
