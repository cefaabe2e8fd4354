<?xml version="1.0" encoding="UTF-8"?>
<!-- The hall's built-in game list, shown when the server's page data holds no page. -->
<plist version="1.0">
<dict>
  <key>gamekinds</key>
  <array>
    <dict>
      <key>pageid</key><integer>100</integer>
      <key>showOrder</key><integer>1</integer>
      <key>gameid</key><integer>519</integer>
      <key>gamekind</key><integer>519</integer>
      <key>gametypeNew</key><integer>7</integer>
      <key>uiMode</key><integer>1</integer>
      <key>localCacheVersion</key><integer>1</integer>
      <key>zipKey</key><integer>0</integer>
      <key>visible</key><integer>1</integer>
      <key>group</key><integer>0</integer>
      <key>highlight</key><string>0</string>
      <key>customConfigStr</key><string>{title_name=""}</string>
      <key>path</key><string></string>
    </dict>
  </array>
</dict>
</plist>
