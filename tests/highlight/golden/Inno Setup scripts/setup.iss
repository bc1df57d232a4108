; Installer script for the sample tool
[Setup]
AppName=Sample Tool
AppVerName=Sample Tool 1.2
DefaultDirName={pf}\Sample Tool
DefaultGroupName=Sample Tool
Compression=lzma
OutputBaseFilename=sample-setup
WindowVisible=yes

[Files]
Source: "bin\tool.exe"; DestDir: "{app}"; Flags: ignoreversion restartreplace
Source: "readme.txt"; DestDir: "{app}"; Flags: isreadme

[Registry]
Root: HKCU; Subkey: "Software\Sample"; ValueType: string; ValueName: "Path"; ValueData: "{app}"; Flags: uninsdeletekey

[Icons]
Name: "{group}\Sample Tool"; Filename: "{app}\tool.exe"
  ; not a comment when indented
[Run]
Filename: "{app}\tool.exe"; Parameters: "/first 42"; Flags: postinstall nowait skipifsilent
