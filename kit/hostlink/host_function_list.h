/*
 * The host's exported functions, one line each, in the order in which the
 * module binds them. This list is the only place that names them and says
 * what crosses the boundary in each call: the HostFunctionTable, the binder
 * and every host of the project expand it.
 *
 * Include it after defining both macros; it undefines them again.
 *   ZV_HOST_CALLED(name, result, parameters, behaviour, tracing)
 *       a function the module calls. `parameters` are its parameters in
 *       order, each as its kind (below), or () for none; `behaviour` is the
 *       member function that a host serves it with, taking the parameters
 *       as they are; `tracing` says how a host that traces its calls shows it:
 *         ZV_TRACED_AS_CALLED   before it is served, with what the module
 *                               hands in (texts and numbers, not buffers)
 *         ZV_TRACED_WITH_ANSWER after it is served, followed by " -> " and
 *                               what it wrote: numbers joined by dots, a
 *                               text as C spells it
 *   ZV_HOST_BOUND(name)
 *       a function the module only binds.
 * A line that needs only the name may take the rest as `...`.
 *
 * The kinds of parameters, which hostlink/host_function_parameters.h maps to
 * declarations and more:
 *   ZV_TEXT(p)             const char*: a text that the module owns, ended by
 *                          its NUL; the host reads it during the call only
 *   ZV_HANDED_OVER_TEXT(p) const char*: a text as ZV_TEXT; when it is the
 *                          buffer of the last zvGetOpenFileName, the module
 *                          hands that buffer over: the host owns it from then
 *                          on, and the module never touches it again
 *   ZV_NUMBER(p)           int, by value
 *   ZV_NUMBER_OUT(p)       int*: a place that the host writes a number into
 *   ZV_TEXT_OUT(p, size)   char*: a buffer of `size` bytes that the module
 *                          owns; the host writes a text into it, its NUL
 *                          included, never more than `size` bytes
 *
 * The version query must stay first: the binder decides on it before it
 * looks up the rest.
 *
 * No include guard: expanding the list several times is the point.
 */
/* The application */
ZV_HOST_CALLED(zvGetVersionOfTalvenorZV, void, (ZV_NUMBER_OUT(major), ZV_NUMBER_OUT(minor), ZV_NUMBER_OUT(subVersion)),
               getVersion, ZV_TRACED_WITH_ANSWER)
ZV_HOST_BOUND(zvGetTalvenorZVPath)
ZV_HOST_BOUND(zvGetPluginsPath)
/* The log and message boxes */
ZV_HOST_BOUND(zvShowLogPane)
ZV_HOST_CALLED(zvShowLogTab, void, (), showLogTab, ZV_TRACED_AS_CALLED)
ZV_HOST_CALLED(zvLogText, void, (ZV_TEXT(text)), logText, ZV_TRACED_AS_CALLED)
ZV_HOST_CALLED(zvMessageBox, void, (ZV_TEXT(text)), messageBox, ZV_TRACED_AS_CALLED)
ZV_HOST_BOUND(zvYesNoMessageBox)
/* Input and file dialogs */
ZV_HOST_BOUND(zvGetIntegerInput)
ZV_HOST_BOUND(zvGetFloatInput)
ZV_HOST_BOUND(zvGetTextInput)
/* Answers 1 when a file was chosen, its path written into pathBuffer, which
   the module allocated; 0 when the dialog was cancelled. What the dialog
   answers shows on the dialog's own line of a trace. */
ZV_HOST_CALLED(zvGetOpenFileName, int,
               (ZV_TEXT(title), ZV_TEXT(secondText), ZV_TEXT(filter), ZV_TEXT_OUT(pathBuffer, 256)), getOpenFileName,
               ZV_TRACED_AS_CALLED)
ZV_HOST_BOUND(zvGetSaveFileName)
/* The active window and the busy cursor */
ZV_HOST_BOUND(zvUpdateActiveWindow)
ZV_HOST_BOUND(zvShowBusyCursor)
ZV_HOST_BOUND(zvStopBusyCursor)
/* Plots of points, lines and bars, and their appearance */
ZV_HOST_BOUND(zvPlotPoints)
ZV_HOST_BOUND(zvAddPointsToPlot)
ZV_HOST_BOUND(zvPlotLine)
ZV_HOST_BOUND(zvAddLineToPlot)
ZV_HOST_BOUND(zvPlotBars)
ZV_HOST_BOUND(zvAddBarsToPlot)
ZV_HOST_BOUND(zvShowPlotAtPosition)
ZV_HOST_BOUND(zvResizePlot)
ZV_HOST_BOUND(zvSetBarPlotXAxisCategories)
ZV_HOST_BOUND(zvSetPlotXAxisRange)
ZV_HOST_BOUND(zvSetPlotYAxisRange)
ZV_HOST_BOUND(zvSetPlotTitle)
ZV_HOST_BOUND(zvSetPlotMarkerSizeAndColor)
ZV_HOST_BOUND(zvSetPlotLineSizeAndColor)
ZV_HOST_BOUND(zvSetPlotBarColors)
ZV_HOST_BOUND(zvSetPlotFontSizes)
ZV_HOST_BOUND(zvShowPlotLegend)
ZV_HOST_BOUND(zvSetPlotColorTheme)
/* The workspace's documents and the current document */
ZV_HOST_BOUND(zvGetNumberOfDocsInWorkspace)
ZV_HOST_BOUND(zvGetDocumentType)
ZV_HOST_BOUND(zvGetDocumentTypeName)
ZV_HOST_BOUND(zvGetIDOfCurrentDocument)
ZV_HOST_BOUND(zvSetAsCurrentDocument)
/* The IA matrix and TRF parameters */
ZV_HOST_BOUND(zvCalculateIAMatrix)
ZV_HOST_BOUND(zvGetTRFParametersFromVolumeToolsDlg)
/* The current functional project (FMR): headers, STC data, saving */
ZV_HOST_BOUND(zvGetHeaderOfCurrentFMR)
ZV_HOST_BOUND(zvSetHeaderOfCurrentFMR)
ZV_HOST_BOUND(zvGetSTCFloatDataOfCurrentFMR)
ZV_HOST_BOUND(zvGetSTCIntDataOfCurrentFMR)
ZV_HOST_BOUND(zvGetSTCDataOfCurrentFMR)
ZV_HOST_BOUND(zvSaveFMR)
ZV_HOST_BOUND(zvSaveFMRAndSTC)
ZV_HOST_BOUND(zvGetScannerPositionHeaderOfCurrentFMR)
ZV_HOST_BOUND(zvSetScannerPositionHeaderOfCurrentFMR)
/* The current DMR: header, DWI data and its format, saving */
ZV_HOST_BOUND(zvGetHeaderOfCurrentDMR)
ZV_HOST_BOUND(zvSetHeaderOfCurrentDMR)
ZV_HOST_BOUND(zvGetDWIFloatDataOfCurrentDMR)
ZV_HOST_BOUND(zvGetDWIIntDataOfCurrentDMR)
ZV_HOST_BOUND(zvGetDWIDataOfCurrentDMR)
ZV_HOST_BOUND(zvConvertDWIFormatOfCurrentDMR)
ZV_HOST_BOUND(zvSaveDMR)
ZV_HOST_BOUND(zvSaveDMRAndDWI)
/* MAPs of the current FMR */
ZV_HOST_BOUND(zvGetMAPOfCurrentFMR)
ZV_HOST_BOUND(zvSetMAPParametersOfCurrentFMR)
ZV_HOST_BOUND(zvDeleteMAPsOfCurrentFMR)
ZV_HOST_BOUND(zvLoadMAPsToCurrentFMR)
ZV_HOST_BOUND(zvSaveMAPsOfCurrentFMR)
ZV_HOST_BOUND(zvCreateMAPForCurrentFMR)
/* The current VMR: headers, reframing, cross position, V16 data */
ZV_HOST_BOUND(zvGetCurrentVMR)
ZV_HOST_BOUND(zvGetMainHeaderOfCurrentVMR)
ZV_HOST_BOUND(zvSetMainHeaderOfCurrentVMR)
ZV_HOST_BOUND(zvGetScannerPositionHeaderOfCurrentVMR)
ZV_HOST_BOUND(zvSetScannerPositionHeaderOfCurrentVMR)
ZV_HOST_BOUND(zvGetPastTransformationsHeaderOfCurrentVMR)
ZV_HOST_BOUND(zvSetPastTransformationsHeaderOfCurrentVMR)
ZV_HOST_BOUND(zvReframeCurrentVMR)
ZV_HOST_BOUND(zvGetCrossPositionOfCurrentVMR)
ZV_HOST_BOUND(zvGetV16OfCurrentVMR)
ZV_HOST_BOUND(zvLoadV16ToCurrentVMR)
ZV_HOST_BOUND(zvSaveV16OfCurrentVMR)
ZV_HOST_BOUND(zvDetachV16FromCurrentVMR)
ZV_HOST_BOUND(zvConvertV16ToVMR)
/* NRVMPs of the current VMR */
ZV_HOST_BOUND(zvGetNRVMPsOfCurrentVMR)
ZV_HOST_BOUND(zvGetNRVMPOfCurrentVMR)
ZV_HOST_BOUND(zvSetNRVMPParametersOfCurrentVMR)
ZV_HOST_BOUND(zvLoadNRVMPsToCurrentVMR)
ZV_HOST_BOUND(zvAddNRVMPsToCurrentVMR)
ZV_HOST_BOUND(zvSaveNRVMPsOfCurrentVMR)
ZV_HOST_BOUND(zvCreateNRVMPsForCurrentVMR)
ZV_HOST_BOUND(zvDeleteNRVMPsOfCurrentVMR)
ZV_HOST_BOUND(zvDeleteNRVMPMap)
ZV_HOST_BOUND(zvSetNRVMPsParamsDisplayRange)
/* ARVMPs of the current VMR */
ZV_HOST_BOUND(zvGetARVMPsOfCurrentVMR)
ZV_HOST_BOUND(zvGetARVMPOfCurrentVMR)
ZV_HOST_BOUND(zvSetARVMPParametersOfCurrentVMR)
ZV_HOST_BOUND(zvLoadARVMPsToCurrentVMR)
ZV_HOST_BOUND(zvSaveARVMPsOfCurrentVMR)
ZV_HOST_BOUND(zvCreateARVMPsForCurrentVMR)
ZV_HOST_BOUND(zvDeleteARVMPsOfCurrentVMR)
/* VTCs of the current VMR, multi-VTC analysis, voxel time courses */
ZV_HOST_BOUND(zvLinkVTCToCurrentVMR)
ZV_HOST_BOUND(zvCreateVTCForCurrentVMR)
ZV_HOST_BOUND(zvGetHeaderOfVTCOfCurrentVMR)
ZV_HOST_BOUND(zvSetHeaderOfVTCOfCurrentVMR)
ZV_HOST_BOUND(zvGetVTCOfCurrentVMR)
ZV_HOST_BOUND(zvGetVTCFloatDataOfCurrentVMR)
ZV_HOST_BOUND(zvGetVTCIntDataOfCurrentVMR)
ZV_HOST_BOUND(zvSetVTCParametersOfCurrentVMR)
ZV_HOST_BOUND(zvSaveVTCOfCurrentVMR)
ZV_HOST_BOUND(zvClearMultiVTCAnalysis)
ZV_HOST_BOUND(zvAddVTCRefForMultiVTCAnalysis)
ZV_HOST_BOUND(zvGetVoxelTimeCourseOfVTC)
ZV_HOST_BOUND(zvGetVoxelTimeCourseOfVTCs)
ZV_HOST_BOUND(zvGetVoxelCoordsTimeCourseOfVTC)
ZV_HOST_BOUND(zvGetVoxelCoordsTimeCourseOfVTCs)
/* The GLM and the mask of the current VMR */
ZV_HOST_BOUND(zvGetGLMOfCurrentVMR)
ZV_HOST_BOUND(zvLoadMaskToCurrentVMR)
ZV_HOST_BOUND(zvGetMaskOfCurrentVMR)
/* The scene and SRFs */
ZV_HOST_BOUND(zvGetScene)
ZV_HOST_BOUND(zvLoadSRF)
ZV_HOST_BOUND(zvAddSRF)
ZV_HOST_BOUND(zvRemoveCurrentSRF)
ZV_HOST_BOUND(zvGetCurrentSRF)
ZV_HOST_BOUND(zvReleaseSRFAccess)
ZV_HOST_BOUND(zvSaveCurrentSRF)
ZV_HOST_BOUND(zvSetCurrentSRF)
/* MTCs of the current SRF, vertex time courses */
ZV_HOST_BOUND(zvLinkMTCToCurrentSRF)
ZV_HOST_BOUND(zvGetMTCOfCurrentSRF)
ZV_HOST_BOUND(zvSetMTCParametersOfCurrentSRF)
ZV_HOST_BOUND(zvCreateMTCForCurrentSRF)
ZV_HOST_BOUND(zvSaveMTCOfCurrentSRF)
ZV_HOST_BOUND(zvClearMultiMTCRefsOfCurrentSRF)
ZV_HOST_BOUND(zvAddMultiMTCRefToCurrentSRF)
ZV_HOST_BOUND(zvGetVertexTimeCourseOfMTC)
ZV_HOST_BOUND(zvGetVertexTimeCourseOfAllMTCs)
/* SMPs of the current SRF */
ZV_HOST_BOUND(zvGetSMPsOfCurrentSRF)
ZV_HOST_BOUND(zvGetSMPOfCurrentSRF)
ZV_HOST_BOUND(zvSetSMPParametersOfCurrentSRF)
ZV_HOST_BOUND(zvLoadSMPsToCurrentSRF)
ZV_HOST_BOUND(zvSaveSMPsOfCurrentSRF)
ZV_HOST_BOUND(zvCreateSMPForCurrentSRF)
ZV_HOST_BOUND(zvDeleteSMPsOfCurrentSRF)
ZV_HOST_BOUND(zvOverlaySMPsOnSRF)
/* The SSM of the current SRF */
ZV_HOST_BOUND(zvGetSSMOfCurrentSRF)
ZV_HOST_BOUND(zvLoadSSMToCurrentSRF)
ZV_HOST_BOUND(zvSaveSSMOfCurrentSRF)
ZV_HOST_BOUND(zvCreateSSMForCurrentSRF)
ZV_HOST_BOUND(zvDeleteSSMOfCurrentSRF)
/* The protocol and its conditions */
ZV_HOST_BOUND(zvClearProtocol)
ZV_HOST_BOUND(zvLoadProtocol)
ZV_HOST_BOUND(zvSaveProtocol)
ZV_HOST_BOUND(zvGetProtocol)
ZV_HOST_BOUND(zvSetProtocol)
ZV_HOST_BOUND(zvGetProtocolCondition)
ZV_HOST_BOUND(zvAddProtocolCondition)
ZV_HOST_BOUND(zvAddProtocolConditionInterval)
/* The design matrix: predictors, the HRFs applied to them, single-study GLM design matrices */
ZV_HOST_BOUND(zvClearDesignMatrix)
ZV_HOST_BOUND(zvAddPredictor)
ZV_HOST_BOUND(zvSetPredictorValuesFromCondition)
ZV_HOST_BOUND(zvSetPredictorValuesFromConditionName)
ZV_HOST_BOUND(zvApplyTwoGammaHRFToPredictor)
ZV_HOST_BOUND(zvApplyTwoGammaHRFToPredictorWithName)
ZV_HOST_BOUND(zvApplyBoyntonHRFToPredictor)
ZV_HOST_BOUND(zvApplyBoyntonHRFToPredictorWithName)
ZV_HOST_BOUND(zvGetPredictor)
ZV_HOST_BOUND(zvGetPredictorByName)
ZV_HOST_BOUND(zvLoadSingleStudyGLMDesignMatrix)
ZV_HOST_BOUND(zvSaveSingleStudyGLMDesignMatrix)
/* VOIs and POIs */
ZV_HOST_BOUND(zvLoadVOIs)
ZV_HOST_BOUND(zvSaveVOIs)
ZV_HOST_BOUND(zvGetVOIs)
ZV_HOST_BOUND(zvGetVOI)
ZV_HOST_BOUND(zvLoadPOIs)
ZV_HOST_BOUND(zvSavePOIs)
ZV_HOST_BOUND(zvGetPOIs)
ZV_HOST_BOUND(zvGetPOI)
/* Named parameters */
ZV_HOST_CALLED(zvGetStringParameter, void, (ZV_TEXT(name), ZV_TEXT_OUT(valueBuffer, 112)), getStringParameter,
               ZV_TRACED_WITH_ANSWER)
ZV_HOST_BOUND(zvGetIntParameter)
ZV_HOST_BOUND(zvGetFloatParameter)
ZV_HOST_CALLED(zvSetStringParameter, void, (ZV_TEXT(name), ZV_HANDED_OVER_TEXT(value)), setStringParameter,
               ZV_TRACED_AS_CALLED)
ZV_HOST_CALLED(zvSetIntParameter, void, (ZV_TEXT(name), ZV_NUMBER(value)), setIntParameter, ZV_TRACED_AS_CALLED)
ZV_HOST_BOUND(zvSetFloatParameter)
/* Dialog parameters */
ZV_HOST_BOUND(zvGetDlgStringParameter)
ZV_HOST_BOUND(zvGetDlgIntegerParameter)
ZV_HOST_BOUND(zvGetDlgFloatParameter)
ZV_HOST_BOUND(zvSetDlgStringOutputParameter)
ZV_HOST_BOUND(zvSetDlgIntegerOutputParameter)
ZV_HOST_BOUND(zvSetDlgFloatOutputParameter)
/* The ICA dialog */
ZV_HOST_BOUND(zvLaunchICADialog)

#undef ZV_HOST_CALLED
#undef ZV_HOST_BOUND
