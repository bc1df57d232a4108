' Copies the documents folder to a dated backup folder.
Option Explicit

Dim fso, shell, source, target, stamp
Set fso = CreateObject("Scripting.FileSystemObject")
Set shell = WScript.CreateObject("WScript.Shell")

source = shell.ExpandEnvironmentStrings("%USERPROFILE%") & "\Documents"
stamp = Year(Now) & Right("0" & Month(Now), 2) & Right("0" & Day(Now), 2)
target = "D:\Backup\" & stamp

Function EnsureFolder(ByVal path)
    If Not fso.FolderExists(path) Then
        fso.CreateFolder path
    End If
    EnsureFolder = path
End Function

Sub CopyAll(ByRef src, ByRef dst)
    Dim count : count = 0
    On Error Resume Next
    fso.CopyFolder src, EnsureFolder(dst) & "\", True
    If Err.Number <> 0 Then
        WScript.Echo "Copy failed: " & Err.Description
        Err.Clear
    Else
        count = count + 1
    End If
End Sub

Rem the classic comment word is only a keyword here
CopyAll source, target
WScript.Echo "Backup written to """ & target & """ @ " & Time()
