<?xml version="1.0" encoding="UTF-8"?>
<tileset name="spaced_bare" tilewidth="4" tileheight="4" margin="2" spacing="1">
 <image source="../spaced.png"/>
</tileset>
