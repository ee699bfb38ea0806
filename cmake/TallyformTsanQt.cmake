# Qt is not built with the thread sanitizer, which therefore sees neither its
# locks nor its hand-overs between threads. Every target's calls of those
# reach wrappers that tell it (tests/support/tsan/Qt_sync_annotations.cpp
# says which and how).
if(TALLYFORM_SANITIZE_THREAD)
  set(TALLYFORM_TSAN_QT_WRAPS
    _ZN6QMutex4lockEv _ZN6QMutex6unlockEv _ZN6QMutex7tryLockEi
    _ZN14QReadWriteLock11lockForReadEv _ZN14QReadWriteLock12lockForWriteEv
    _ZN14QReadWriteLock14tryLockForReadEv _ZN14QReadWriteLock14tryLockForReadEi
    _ZN14QReadWriteLock15tryLockForWriteEv _ZN14QReadWriteLock15tryLockForWriteEi
    _ZN14QReadWriteLock6unlockEv
    _ZN14QWaitCondition4waitEP6QMutexm _ZN14QWaitCondition4waitEP6QMutex14QDeadlineTimer
    _ZN11QMetaObject8activateEP7QObjectPKS_iPPv _ZN11QMetaObject8activateEP7QObjectiPPv
    _ZN11QMetaObject8activateEP7QObjectiiPPv
    _ZN16QCoreApplication9postEventEP7QObjectP6QEventi
    _ZN11QMetaObject16invokeMethodImplEP7QObjectPN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPv
    _ZN11QThreadPool5startEP9QRunnablei _ZN11QThreadPool8tryStartEP9QRunnable
    _ZN20QFutureInterfaceBase13reportStartedEv _ZN20QFutureInterfaceBase14reportFinishedEv
    _ZNK20QFutureInterfaceBase10isCanceledEv _ZN20QFutureInterfaceBase15waitForFinishedEv
    _ZN20QFutureInterfaceBase13waitForResultEi
    _ZN7QThread4waitE14QDeadlineTimer _ZN7QThread4waitEm _ZN7QThread5startENS_8PriorityE
    _ZN12QQuickWindow17scheduleRenderJobEP9QRunnableNS_11RenderStageE
    _ZN9QMetaType22registerNormalizedTypeERK10QByteArrayPFvPvEPFS3_S3_PKvEi6QFlagsINS_8TypeFlagEEPK11QMetaObject
    _ZN7QObject11connectImplEPKS_PPvS1_S3_PN9QtPrivate15QSlotObjectBaseEN2Qt14ConnectionTypeEPKiPK11QMetaObject)
  foreach(symbol IN LISTS TALLYFORM_TSAN_QT_WRAPS)
    add_link_options("LINKER:--wrap=${symbol}")
  endforeach()
  add_library(tf_tsan_qt_sync SHARED "${CMAKE_SOURCE_DIR}/tests/support/tsan/Qt_sync_annotations.cpp")
  target_link_libraries(tf_tsan_qt_sync PRIVATE Qt5::Quick)
  # The wrappers are what it exports.
  set_target_properties(tf_tsan_qt_sync PROPERTIES LIBRARY_OUTPUT_DIRECTORY "${CMAKE_BINARY_DIR}/lib"
    CXX_VISIBILITY_PRESET default)
  link_libraries(tf_tsan_qt_sync)
endif()
