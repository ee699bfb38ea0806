// Tells ThreadSanitizer about the synchronisation our code gets from Qt.
//
// Qt 5 comes from the system, not built with the sanitizer: QMutex and
// QReadWriteLock lock through atomics and futexes inside libQt5Core, and the
// event queues and the thread pool hand work over under such locks, so the
// sanitizer sees none of it and reads every access our code guards with them
// as a race. The thread-sanitizer build links every target with
// -Wl,--wrap=<symbol> for the calls below (CMakeLists.txt): our calls reach
// these wrappers, which call Qt and tell the sanitizer what the call did.
// Calls Qt makes inside itself are not wrapped.
//
// The locks are told as locks (each one's own order and hand-over). A
// hand-over to another thread through Qt's queues (a signal, a posted
// event, a task for the thread pool, a future's start and end) releases one
// shared mark, and taking work from them (an event delivered, a task
// starting, a finished future waited for) acquires it: the queues' own locks,
// taken as one.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFutureInterfaceBase>
#include <QMetaObject>
#include <QMetaType>
#include <QMutex>
#include <QQuickWindow>
#include <QReadWriteLock>
#include <QRunnable>
#include <QThread>
#include <QThreadPool>
#include <QWaitCondition>

#include <sanitizer/tsan_interface.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <utility>
#include <vector>

namespace {

char handoff_mark;
// Released by the slots of blocking connections once they ran, acquired by
// every emission as it returns: of all emissions only the blocking ones
// wait for their receivers, and the wrappers cannot tell which those are.
char answered_mark;

void hand_over()
{
    __tsan_release(&handoff_mark);
}

void take_over()
{
    __tsan_acquire(&handoff_mark);
}

// Events reach their receiver through QCoreApplication::notifyInternal2,
// which asks the registered callbacks first; answering false lets it go on.
bool on_event(void**)
{
    take_over();
    return false;
}

__attribute__((constructor)) void register_event_callback()
{
    QInternal::registerCallback(QInternal::EventNotifyCallback, on_event);
}

void locked(void* lock, unsigned flags)
{
    __tsan_mutex_post_lock(lock, flags, 0);
}

void unlocking(void* lock, unsigned flags)
{
    __tsan_mutex_pre_unlock(lock, flags);
}

// QReadWriteLock has one unlock for both kinds: the read locks this thread
// holds tell which it is.
thread_local std::vector<const void*> read_locks;

unsigned unlock_flags(const void* lock)
{
    const auto held = std::find(read_locks.rbegin(), read_locks.rend(), lock);
    if (held == read_locks.rend())
        return 0;
    read_locks.erase(std::next(held).base());
    return __tsan_mutex_read_lock;
}

template <typename Try>
bool try_lock(QReadWriteLock* lock, unsigned kind, Try attempt)
{
    __tsan_mutex_pre_lock(lock, kind | __tsan_mutex_try_lock);
    const bool ok = attempt();
    if (ok && kind == __tsan_mutex_read_lock)
        read_locks.push_back(lock);
    locked(lock, kind | __tsan_mutex_try_lock | (ok ? 0 : __tsan_mutex_try_lock_failed));
    return ok;
}

// Qt Quick runs a window's render jobs on its render thread, handed over
// under its own locks: the job runs behind one that takes over first, and
// owns it as the window owns the job.
class Taken_over_job : public QRunnable
{
public:
    explicit Taken_over_job(QRunnable* job)
        : m_job(job)
    { }
    ~Taken_over_job() override { delete m_job; }
    Taken_over_job(const Taken_over_job&) = delete;
    Taken_over_job& operator=(const Taken_over_job&) = delete;

    void run() override
    {
        take_over();
        m_job->run();
    }

private:
    QRunnable* m_job;
};

// A functor invoked on another thread runs there, and the last of the two
// threads to let go of it frees it; Qt counts the references inside itself.
// The functor goes behind one that takes over before it runs and before it
// is freed and hands over after it ran; a blocking connection's also tells
// that it answered. Compared as the functor, so that a connection made with
// it is found by its slot.
class Taken_over_slot : public QtPrivate::QSlotObjectBase
{
public:
    Taken_over_slot(QtPrivate::QSlotObjectBase* slot, bool answers)
        : QSlotObjectBase(&Taken_over_slot::impl)
        , m_slot(slot)
        , m_answers(answers)
    { }

private:
    static void impl(int which, QSlotObjectBase* self, QObject* receiver, void** arguments, bool* answer)
    {
        auto* taken_over = static_cast<Taken_over_slot*>(self);
        switch (which) {
        case Destroy:
            take_over();
            taken_over->m_slot->destroyIfLastRef();
            delete taken_over;
            break;
        case Call: {
            take_over();
            // Read before the call: once it returns, the other thread may
            // free this.
            const bool answers = taken_over->m_answers;
            taken_over->m_slot->call(receiver, arguments);
            hand_over();
            if (answers)
                __tsan_release(&answered_mark);
            break;
        }
        case Compare:
            take_over();
            *answer = taken_over->m_slot->compare(arguments);
            break;
        }
    }

    QtPrivate::QSlotObjectBase* m_slot;
    bool m_answers;
};

// A queued call copies its arguments inside Qt (QMetaObject::activate's
// queued branch) with the copy constructors our code registered for their
// types, and posts the event after: a receiver may read the copy before
// activate returns to the wrapper below. Each registered constructor goes
// behind one that hands over after it copied, so the copy is handed over
// with the event, whatever the receiver's timing. Qt keeps a plain function
// per type, told nothing of which: a fixed set of stand-ins, one per
// registered constructor.
using Constructor = void* (*)(void*, const void*);
constexpr std::size_t constructor_stand_ins = 1024;
std::array<std::atomic<Constructor>, constructor_stand_ins> registered_constructors {};

template <std::size_t Index>
void* constructor_stand_in(void* where, const void* copy)
{
    void* made = registered_constructors[Index].load(std::memory_order_acquire)(where, copy);
    if (copy)
        hand_over();
    return made;
}

template <std::size_t... Index>
constexpr std::array<Constructor, sizeof...(Index)> constructor_stand_ins_of(std::index_sequence<Index...>)
{
    return { &constructor_stand_in<Index>... };
}

constexpr std::array<Constructor, constructor_stand_ins> stand_ins
    = constructor_stand_ins_of(std::make_index_sequence<constructor_stand_ins>());

// The stand-in of the constructor, the same for every registration of it;
// the constructor itself once the stand-ins are used up.
Constructor stand_in_for(Constructor constructor)
{
    static std::mutex mutex;
    static std::size_t used = 0;
    if (!constructor)
        return constructor;
    const std::lock_guard lock(mutex);
    for (std::size_t i = 0; i < used; ++i)
        if (registered_constructors[i].load(std::memory_order_relaxed) == constructor)
            return stand_ins[i];
    if (used == constructor_stand_ins)
        return constructor;
    registered_constructors[used].store(constructor, std::memory_order_release);
    return stand_ins[used++];
}

// A wait lets go of the lock and takes it again inside Qt.
template <typename Wait>
bool wait_unlocked(QMutex* mutex, Wait wait)
{
    unlocking(mutex, 0);
    __tsan_mutex_post_unlock(mutex, 0);
    const bool woken = wait();
    __tsan_mutex_pre_lock(mutex, 0);
    locked(mutex, 0);
    return woken;
}

} // namespace

extern "C" {

void __real__ZN6QMutex4lockEv(QMutex*);
void __real__ZN6QMutex6unlockEv(QMutex*);
bool __real__ZN6QMutex7tryLockEi(QMutex*, int);

void __wrap__ZN6QMutex4lockEv(QMutex* mutex)
{
    __tsan_mutex_pre_lock(mutex, 0);
    __real__ZN6QMutex4lockEv(mutex);
    locked(mutex, 0);
}

void __wrap__ZN6QMutex6unlockEv(QMutex* mutex)
{
    unlocking(mutex, 0);
    __real__ZN6QMutex6unlockEv(mutex);
    __tsan_mutex_post_unlock(mutex, 0);
}

bool __wrap__ZN6QMutex7tryLockEi(QMutex* mutex, int timeout)
{
    __tsan_mutex_pre_lock(mutex, __tsan_mutex_try_lock);
    const bool ok = __real__ZN6QMutex7tryLockEi(mutex, timeout);
    locked(mutex, __tsan_mutex_try_lock | (ok ? 0 : __tsan_mutex_try_lock_failed));
    return ok;
}

void __real__ZN14QReadWriteLock11lockForReadEv(QReadWriteLock*);
void __real__ZN14QReadWriteLock12lockForWriteEv(QReadWriteLock*);
bool __real__ZN14QReadWriteLock14tryLockForReadEv(QReadWriteLock*);
bool __real__ZN14QReadWriteLock14tryLockForReadEi(QReadWriteLock*, int);
bool __real__ZN14QReadWriteLock15tryLockForWriteEv(QReadWriteLock*);
bool __real__ZN14QReadWriteLock15tryLockForWriteEi(QReadWriteLock*, int);
void __real__ZN14QReadWriteLock6unlockEv(QReadWriteLock*);

void __wrap__ZN14QReadWriteLock11lockForReadEv(QReadWriteLock* lock)
{
    __tsan_mutex_pre_lock(lock, __tsan_mutex_read_lock);
    __real__ZN14QReadWriteLock11lockForReadEv(lock);
    read_locks.push_back(lock);
    locked(lock, __tsan_mutex_read_lock);
}

void __wrap__ZN14QReadWriteLock12lockForWriteEv(QReadWriteLock* lock)
{
    __tsan_mutex_pre_lock(lock, 0);
    __real__ZN14QReadWriteLock12lockForWriteEv(lock);
    locked(lock, 0);
}

bool __wrap__ZN14QReadWriteLock14tryLockForReadEv(QReadWriteLock* lock)
{
    return try_lock(lock, __tsan_mutex_read_lock, [lock] { return __real__ZN14QReadWriteLock14tryLockForReadEv(lock); });
}

bool __wrap__ZN14QReadWriteLock14tryLockForReadEi(QReadWriteLock* lock, int timeout)
{
    return try_lock(lock, __tsan_mutex_read_lock,
        [lock, timeout] { return __real__ZN14QReadWriteLock14tryLockForReadEi(lock, timeout); });
}

bool __wrap__ZN14QReadWriteLock15tryLockForWriteEv(QReadWriteLock* lock)
{
    return try_lock(lock, 0, [lock] { return __real__ZN14QReadWriteLock15tryLockForWriteEv(lock); });
}

bool __wrap__ZN14QReadWriteLock15tryLockForWriteEi(QReadWriteLock* lock, int timeout)
{
    return try_lock(lock, 0, [lock, timeout] { return __real__ZN14QReadWriteLock15tryLockForWriteEi(lock, timeout); });
}

void __wrap__ZN14QReadWriteLock6unlockEv(QReadWriteLock* lock)
{
    const unsigned flags = unlock_flags(lock);
    unlocking(lock, flags);
    __real__ZN14QReadWriteLock6unlockEv(lock);
    __tsan_mutex_post_unlock(lock, flags);
}

bool __real__ZN14QWaitCondition4waitEP6QMutexm(QWaitCondition*, QMutex*, unsigned long);
bool __real__ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer(QWaitCondition*, QMutex*, QDeadlineTimer);

bool __wrap__ZN14QWaitCondition4waitEP6QMutexm(QWaitCondition* condition, QMutex* mutex, unsigned long time)
{
    return wait_unlocked(mutex, [=] { return __real__ZN14QWaitCondition4waitEP6QMutexm(condition, mutex, time); });
}

bool __wrap__ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer(
    QWaitCondition* condition, QMutex* mutex, QDeadlineTimer deadline)
{
    return wait_unlocked(
        mutex, [=] { return __real__ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer(condition, mutex, deadline); });
}

// Hand-overs. A queued call copies its arguments inside Qt (the registered
// constructors' stand-ins hand each copy over), and the mark is released
// again after it. An emission returns after the receivers of its blocking
// connections ran (their slots release the answered mark).
void __real__ZN11QMetaObject8activateEP7QObjectPKS_iPPv(QObject*, const QMetaObject*, int, void**);
void __real__ZN11QMetaObject8activateEP7QObjectiPPv(QObject*, int, void**);
void __real__ZN11QMetaObject8activateEP7QObjectiiPPv(QObject*, int, int, void**);
void __real__ZN16QCoreApplication9postEventEP7QObjectP6QEventi(QObject*, QEvent*, int);
bool __real__ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv(
    QObject*, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, void*);
void __real__ZN11QThreadPool5startEP9QRunnablei(QThreadPool*, QRunnable*, int);
bool __real__ZN11QThreadPool8tryStartEP9QRunnable(QThreadPool*, QRunnable*);
void __real__ZN20QFutureInterfaceBase13reportStartedEv(QFutureInterfaceBase*);
void __real__ZN20QFutureInterfaceBase14reportFinishedEv(QFutureInterfaceBase*);

void __wrap__ZN11QMetaObject8activateEP7QObjectPKS_iPPv(
    QObject* sender, const QMetaObject* meta, int index, void** arguments)
{
    hand_over();
    __real__ZN11QMetaObject8activateEP7QObjectPKS_iPPv(sender, meta, index, arguments);
    hand_over();
    __tsan_acquire(&answered_mark);
}

void __wrap__ZN11QMetaObject8activateEP7QObjectiPPv(QObject* sender, int index, void** arguments)
{
    hand_over();
    __real__ZN11QMetaObject8activateEP7QObjectiPPv(sender, index, arguments);
    hand_over();
    __tsan_acquire(&answered_mark);
}

void __wrap__ZN11QMetaObject8activateEP7QObjectiiPPv(QObject* sender, int offset, int index, void** arguments)
{
    hand_over();
    __real__ZN11QMetaObject8activateEP7QObjectiiPPv(sender, offset, index, arguments);
    hand_over();
    __tsan_acquire(&answered_mark);
}

void __wrap__ZN16QCoreApplication9postEventEP7QObjectP6QEventi(QObject* receiver, QEvent* event, int priority)
{
    hand_over();
    __real__ZN16QCoreApplication9postEventEP7QObjectP6QEventi(receiver, event, priority);
}

// A blocking call returns once the functor ran on the other thread, which
// handed over after it (Taken_over_slot): the caller takes over.
bool __wrap__ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv(
    QObject* object, QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type, void* result)
{
    auto* taken_over = new Taken_over_slot(slot, false);
    hand_over();
    const bool invoked
        = __real__ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv(
            object, taken_over, type, result);
    if (type == Qt::BlockingQueuedConnection)
        take_over();
    return invoked;
}

// A blocking connection's slot runs on the receiver's thread while the
// emitting thread waits inside Qt: the slot goes behind one that releases
// the answered mark after it ran, which the emission acquires as it returns.
QMetaObject::Connection
__real__ZN7QObject11connectImplEPKS_PPvS1_S3_PN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPKiPK11QMetaObject(
    const QObject*, void**, const QObject*, void**, QtPrivate::QSlotObjectBase*, Qt::ConnectionType, const int*,
    const QMetaObject*);

QMetaObject::Connection
__wrap__ZN7QObject11connectImplEPKS_PPvS1_S3_PN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPKiPK11QMetaObject(
    const QObject* sender, void** signal, const QObject* receiver, void** slot_pointer,
    QtPrivate::QSlotObjectBase* slot, Qt::ConnectionType type, const int* types, const QMetaObject* sender_meta_object)
{
    if (slot && (type & ~Qt::UniqueConnection) == Qt::BlockingQueuedConnection) {
        slot = new Taken_over_slot(slot, true);
        hand_over();
    }
    return __real__ZN7QObject11connectImplEPKS_PPvS1_S3_PN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPKiPK11QMetaObject(
        sender, signal, receiver, slot_pointer, slot, type, types, sender_meta_object);
}

int __real__ZN9QMetaType22registerNormalizedTypeERK10QByteArrayPFvPvEPFS3_S3_PKvEi6QFlagsINS_8TypeFlagEEPK11QMetaObject(
    const QByteArray&, QMetaType::Destructor, QMetaType::Constructor, int, QMetaType::TypeFlags, const QMetaObject*);

int __wrap__ZN9QMetaType22registerNormalizedTypeERK10QByteArrayPFvPvEPFS3_S3_PKvEi6QFlagsINS_8TypeFlagEEPK11QMetaObject(
    const QByteArray& name, QMetaType::Destructor destructor, QMetaType::Constructor constructor, int size,
    QMetaType::TypeFlags flags, const QMetaObject* meta_object)
{
    return __real__ZN9QMetaType22registerNormalizedTypeERK10QByteArrayPFvPvEPFS3_S3_PKvEi6QFlagsINS_8TypeFlagEEPK11QMetaObject(
        name, destructor, stand_in_for(constructor), size, flags, meta_object);
}

void __wrap__ZN11QThreadPool5startEP9QRunnablei(QThreadPool* pool, QRunnable* task, int priority)
{
    hand_over();
    __real__ZN11QThreadPool5startEP9QRunnablei(pool, task, priority);
}

bool __wrap__ZN11QThreadPool8tryStartEP9QRunnable(QThreadPool* pool, QRunnable* task)
{
    hand_over();
    return __real__ZN11QThreadPool8tryStartEP9QRunnable(pool, task);
}

void __wrap__ZN20QFutureInterfaceBase13reportStartedEv(QFutureInterfaceBase* future)
{
    hand_over();
    __real__ZN20QFutureInterfaceBase13reportStartedEv(future);
}

void __wrap__ZN20QFutureInterfaceBase14reportFinishedEv(QFutureInterfaceBase* future)
{
    hand_over();
    __real__ZN20QFutureInterfaceBase14reportFinishedEv(future);
}

// Take-overs: QtConcurrent's task asks isCanceled before it runs the work;
// a thread waited for has ended.
bool __real__ZNK20QFutureInterfaceBase10isCanceledEv(const QFutureInterfaceBase*);
bool __real__ZN7QThread4waitE14QDeadlineTimer(QThread*, QDeadlineTimer);
bool __real__ZN7QThread4waitEm(QThread*, unsigned long);
void __real__ZN20QFutureInterfaceBase15waitForFinishedEv(QFutureInterfaceBase*);
void __real__ZN20QFutureInterfaceBase13waitForResultEi(QFutureInterfaceBase*, int);

bool __wrap__ZNK20QFutureInterfaceBase10isCanceledEv(const QFutureInterfaceBase* future)
{
    const bool canceled = __real__ZNK20QFutureInterfaceBase10isCanceledEv(future);
    take_over();
    return canceled;
}

void __wrap__ZN20QFutureInterfaceBase15waitForFinishedEv(QFutureInterfaceBase* future)
{
    __real__ZN20QFutureInterfaceBase15waitForFinishedEv(future);
    take_over();
}

void __wrap__ZN20QFutureInterfaceBase13waitForResultEi(QFutureInterfaceBase* future, int index)
{
    __real__ZN20QFutureInterfaceBase13waitForResultEi(future, index);
    take_over();
}

bool __wrap__ZN7QThread4waitE14QDeadlineTimer(QThread* thread, QDeadlineTimer deadline)
{
    const bool ended = __real__ZN7QThread4waitE14QDeadlineTimer(thread, deadline);
    if (ended)
        take_over();
    return ended;
}

bool __wrap__ZN7QThread4waitEm(QThread* thread, unsigned long time)
{
    const bool ended = __real__ZN7QThread4waitEm(thread, time);
    if (ended)
        take_over();
    return ended;
}

// A thread's finished signal goes out on that thread once its run is over,
// before Qt marks it ended and wakes its waiters; a wait that sees it ended
// takes over (above).
void __real__ZN7QThread5startENS_8PriorityE(QThread*, QThread::Priority);

void __wrap__ZN7QThread5startENS_8PriorityE(QThread* thread, QThread::Priority priority)
{
    QObject::connect(thread, &QThread::finished, thread, hand_over, Qt::DirectConnection);
    __real__ZN7QThread5startENS_8PriorityE(thread, priority);
}

void __real__ZN12QQuickWindow17scheduleRenderJobEP9QRunnableNS_11RenderStageE(
    QQuickWindow*, QRunnable*, QQuickWindow::RenderStage);

void __wrap__ZN12QQuickWindow17scheduleRenderJobEP9QRunnableNS_11RenderStageE(
    QQuickWindow* window, QRunnable* job, QQuickWindow::RenderStage stage)
{
    auto* taken_over = new Taken_over_job(job);
    hand_over();
    __real__ZN12QQuickWindow17scheduleRenderJobEP9QRunnableNS_11RenderStageE(window, taken_over, stage);
}

} // extern "C"
