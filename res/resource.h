// Resource numbers: menus, dialogs, commands, controls and strings.
#pragma once

// Menus, accelerator, icon, tool bar bitmap and document string of the main window.
#define IDR_MAINFRAME 128
// Menu of the cam curve diagram window.
#define IDR_FIGURE 137

// Dialogs.
#define IDD_ABOUTBOX 100
#define IDD_HELP 131
#define IDD_CAMPARAM 132
#define IDD_LIFTCURVE 133
#define IDD_DISPLAY 134
#define IDD_COLOR 135
#define IDD_ANGLE 136
#define IDD_SOUND 138
#define IDD_EXPORT 139
#define IDD_DYNAMICS 140
#define IDD_DYNAMICS_ARM 141 // the same for an oscillating follower's arm

// Commands of the program.
#define ID_CAM_NEW 32771
#define ID_HELP_OPERATION 32772
#define ID_ANIM_START 32773
#define ID_ANIM_STOP 32774
#define ID_LIFT_CURVE 32775
#define ID_DISPLAY_SETTINGS 32776
#define ID_COLOR_SETTINGS 32777
#define ID_FRAME_FORWARD 32778
#define ID_FRAME_BACK 32779
#define ID_ANGLE_SETTINGS 32781
#define ID_FIGURE_WINDOW 32782
#define ID_FIGURE_LIFT 32783
#define ID_FIGURE_VELOCITY 32784
#define ID_FIGURE_ACCEL 32785
#define ID_SOUND_SETTINGS 32786
#define ID_VIEW_FIT 32787      // Ctrl+0: the drawing fits the window
#define ID_VIEW_ZOOM_IN 32788  // Ctrl++: cam scale x 1.25
#define ID_VIEW_ZOOM_OUT 32789 // Ctrl+-: cam scale / 1.25
#define ID_FILE_EXPORT 32790
#define ID_FILE_SAVE_IMAGE 32791
// The design check: its window, and the diagram's jerk and pressure-angle curves.
#define ID_CHECK_WINDOW 32801
#define ID_FIGURE_JERK 32802
#define ID_FIGURE_PRESSURE 32803
// The follower's dynamics: the diagram's contact-force curve (next to the other curves, so
// their commands form one range) and their dialog.
#define ID_FIGURE_CONTACT_FORCE 32804
#define ID_DYNAMICS_SETTINGS 32805
// The contact stress's dialog, beside the dynamics'.
#define ID_STRESS_SETTINGS 32806
// The main view's contour coloured by the contact stress.
#define ID_VIEW_STRESS_COLOURS 32807
// Editing the design in place: undo and redo of its changes, and its cam parameters.
#define ID_EDIT_UNDO 32810
#define ID_EDIT_REDO 32811
#define ID_CAM_PARAMETERS 32812
#define ID_SIZING 32840
// The plots window.
#define ID_PLOTS_WINDOW 32820
// The design report: as a PDF file, and printed.
#define ID_FILE_REPORT 32821
#define ID_FILE_PRINT 32822

// Standard commands.
#define ID_FILE_OPEN 57601
#define ID_FILE_SAVE 57603
#define ID_FILE_SAVE_AS 57604
#define ID_FILE_MRU_FILE1 57616
#define ID_FILE_MRU_FILE2 57617
#define ID_FILE_MRU_FILE3 57618
#define ID_FILE_MRU_FILE4 57619
#define ID_APP_ABOUT 57664
#define ID_APP_EXIT 57665
#define ID_VIEW_TOOLBAR 59392
#define ID_VIEW_STATUS_BAR 59393

// Standard strings and status bar indicators.
#define AFX_IDS_APP_TITLE 57344
#define AFX_IDS_IDLEMESSAGE 57345
#define ID_INDICATOR_THETA 59143
#define ID_INDICATOR_LIFT 59144
#define ID_INDICATOR_PRESSURE 59145

// Dialog buttons and controls.
#ifndef IDOK
#define IDOK 1
#endif
#ifndef IDCANCEL
#define IDCANCEL 2
#endif

// Dialog controls. The numbers are the templates' own, and dialogs share them; each dialog
// names its controls after what they hold.

// Cam parameters (IDD_CAMPARAM); the radio buttons form two groups.
#define IDC_CAM_BASE_RADIUS 1000   // Rg
#define IDC_CAM_ROLLER_RADIUS 1001 // Rr
#define IDC_CAM_OFFSET 1002        // c
#define IDC_CAM_ROLLER_OR_KNIFE 1012
#define IDC_CAM_FLAT_FACED 1013
#define IDC_CAM_CW 1014
#define IDC_CAM_CCW 1015
// The follower's family, and an oscillating follower's arm (mm) and pivot side (+1, -1).
#define IDC_CAM_TRANSLATING 1016
#define IDC_CAM_OSCILLATING 1017
#define IDC_CAM_PIVOT_DISTANCE 1003 // a
#define IDC_CAM_ARM_LENGTH 1004     // L
#define IDC_CAM_FACE_OFFSET 1005    // e
#define IDC_CAM_SIDE_TOWARD 1018
#define IDC_CAM_SIDE_AWAY 1019

// Displacement table (IDD_LIFTCURVE).
#define IDC_LIFT_ANGLE 1000
#define IDC_LIFT_VALUE 1001
#define IDC_LIFT_STEP 1002 // CalcStep
#define IDC_LIFT_LIST 1004
#define IDC_CURVE_COMBO 1005
#define IDC_ADD_CHANGE 1006
#define IDC_DELETE 1007
#define IDC_CONDITIONS 1008 // the dialog of a law from data

// Display settings (IDD_DISPLAY).
#define IDC_DISPLAY_RPM 1000
#define IDC_DISPLAY_LINK_LENGTH 1001
#define IDC_DISPLAY_CAM_SCALE 1002
#define IDC_DISPLAY_CURVE_SCALE 1003
#define IDC_DISPLAY_SOUND 1008

// Colours (IDD_COLOR): slot i has its fill check box, button and swatch at base + i.
#define IDC_COLOR_FILL0 1008
#define IDC_COLOR_BUTTON0 1020
#define IDC_COLOR_SWATCH0 1030

// Follower dynamics (IDD_DYNAMICS).
#define IDC_DYNAMICS_MASS 1000
#define IDC_DYNAMICS_SPRING 1001
#define IDC_DYNAMICS_PRELOAD 1002
#define IDC_DYNAMICS_DAMPING 1003
#define IDC_DYNAMICS_LOAD 1004
#define IDC_DYNAMICS_ON 1008
#define IDC_DYNAMICS_INERTIA 1005 // the arm's J in place of the mass (IDD_DYNAMICS_ARM)

// Angle (IDD_ANGLE).
#define IDC_ANGLE_THETA 1000

// Sound settings (IDD_SOUND).
#define IDC_SOUND_AMPLITUDE 1000      // WaveAmp
#define IDC_SOUND_FREQUENCY 1001      // WaveFreq
#define IDC_SOUND_ROTATION_SCALE 1002 // WaveRotSc
#define IDC_SOUND_ANGLE_SCALE 1003    // WaveAngSc
#define IDC_SOUND_ON 1008             // Sound
#define IDC_SOUND_RECALC 1009         // WaveCalc
#define IDC_SOUND_8BIT 1012
#define IDC_SOUND_16BIT 1013
#define IDC_RATE_COMBO 1018

// Export settings (IDD_EXPORT).
#define IDC_EXPORT_TOLERANCE 1040
#define IDC_EXPORT_CUTTER 1041
#define IDC_EXPORT_ALLOW_UNDERCUT 1042
#define IDC_EXPORT_DXF_POLYLINE 1043
#define IDC_EXPORT_DXF_ARCS 1044
#define IDC_EXPORT_DXF_CHORDS 1045
// The plate of the solid exports, mm.
#define IDC_EXPORT_PLATE_THICKNESS 1050
#define IDC_EXPORT_PLATE_BORE 1051
#define IDC_EXPORT_PLATE_KEYWAY_WIDTH 1052
#define IDC_EXPORT_PLATE_KEYWAY_DEPTH 1053
#define IDC_EXPORT_PLATE_HUB_DIAMETER 1054
#define IDC_EXPORT_PLATE_HUB_LENGTH 1055
// The G-code's profile cut: mm/min, mm, rpm; two pairs of radio buttons.
#define IDC_EXPORT_GCODE_FEED 1060
#define IDC_EXPORT_GCODE_DEPTH 1061
#define IDC_EXPORT_GCODE_STEP_DOWN 1062
#define IDC_EXPORT_GCODE_SPINDLE 1063
#define IDC_EXPORT_GCODE_SAFE_HEIGHT 1064
#define IDC_EXPORT_GCODE_CLIMB 1065
#define IDC_EXPORT_GCODE_CONVENTIONAL 1066
#define IDC_EXPORT_GCODE_MILL 1067
#define IDC_EXPORT_GCODE_WIRE 1068
